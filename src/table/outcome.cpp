/*
 * Runs one parameter set through the model and keeps the texts to show. A RunTimeError of the
 * computation becomes part of the outcome instead of ending the run.
 */
#include "table/outcome.h"

#include "model/circulation.h"
#include "pictures/failure_report.h"
#include "pictures/number_format.h"
#include "pictures/values_display.h"

namespace quorvel::table {

Outcome outcomeOf(const ParameterSet& parameters) {
  Outcome outcome;
  // Filled before the computation, so the parameters are still there when it fails.
  for (std::size_t i = 0; i < parameterTable.size(); ++i)
    outcome.parameters[i] = formatNumber(shownParameter(parameterTable[i], parameters));
  try {
    CirculationState state;
    computeEquilibrium(parameters, state);
    for (std::size_t i = 0; i < resultTable.size(); ++i)
      outcome.results[i] = formatNumber(shownResult(resultTable[i], state));
  } catch (const RunTimeError& error) {
    outcome.failure = failureReport(error);
    // Replaces all results, including those formatted before the error.
    outcome.results.fill(*outcome.failure);
  }
  return outcome;
}

}  // namespace quorvel::table
