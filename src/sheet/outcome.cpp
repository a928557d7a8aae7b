/*
 * Turns an equilibrium, or the error that ended its computation, into the texts of one pass, and
 * those into cells. Both kinds of outcome start from parametersShown, so a failed pass still
 * carries its parameters.
 */
#include "sheet/outcome.h"

#include "pictures/failure_report.h"
#include "pictures/number_format.h"
#include "pictures/values_display.h"

namespace quorvel {
namespace {

Outcome parametersShown(const ParameterSet& parameters) {
  Outcome outcome;
  for (std::size_t i = 0; i < parameterTable.size(); ++i)
    outcome.parameters[i] = formatNumber(shownParameter(parameterTable[i], parameters));
  return outcome;
}

Text cellOf(const Text& screenText) {
  // For blanks alone npos + 1 wraps to 0, and the cell comes out empty.
  return screenText.substr(0, screenText.find_last_not_of(' ') + 1);
}

}  // namespace

Outcome shownOutcome(const ParameterSet& parameters, const CirculationState& state) {
  Outcome outcome = parametersShown(parameters);
  for (std::size_t i = 0; i < resultTable.size(); ++i)
    outcome.results[i] = formatNumber(shownResult(resultTable[i], state));
  return outcome;
}

Outcome failedOutcome(const ParameterSet& parameters, const RunTimeError& error) {
  Outcome outcome = parametersShown(parameters);
  outcome.failure = failureReport(error);
  // Every result gets the report, so a failed pass has as many cells as a computed one and its
  // record keeps the notebook's width.
  outcome.results.fill(*outcome.failure);
  return outcome;
}

Outcome outcomeOf(const ParameterSet& parameters) {
  try {
    CirculationState state;
    computeEquilibrium(parameters, state);
    return shownOutcome(parameters, state);
  } catch (const RunTimeError& error) {
    // Only a RunTimeError becomes an outcome; other exceptions pass to the caller.
    return failedOutcome(parameters, error);
  }
}

std::vector<Text> outcomeCells(const Outcome& outcome) {
  std::vector<Text> cells;
  for (const Text& text : outcome.parameters) cells.push_back(cellOf(text));
  // A failure report has no sign column; one blank lines it up with the numbers.
  for (const Text& text : outcome.results) {
    cells.push_back(cellOf(text));
    if (outcome.failure) cells.back().insert(0, 1, ' ');
  }
  return cells;
}

Text trimmed(const Text& cell) {
  const std::size_t first = cell.find_first_not_of(' ');
  // Without this return, substr would get npos as its start and throw.
  if (first == Text::npos) return {};
  return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

}  // namespace quorvel
