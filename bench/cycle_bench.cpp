// One full cycle's arithmetic: the equilibrium computed and every value the
// main screen shows (nine parameters, seven results) formatted, on the
// extended format this program was built with (its label says which).
#include <benchmark/benchmark.h>

#include "model/circulation.h"
#include "model/parameter_set.h"
#include "pictures/number_format.h"
#include "pictures/result_rows.h"
#include "pictures/values_display.h"

namespace quorvel {
namespace {

void fullCycle(benchmark::State& state) {
  ParameterSet parameters;
  setDefaults(parameters);
  CirculationState circulation;
  for (auto _ : state) {
    computeEquilibrium(parameters, circulation);
    for (const ParameterRow& row : parameterTable) {
      benchmark::DoNotOptimize(formatNumber(shownParameter(row, parameters)));
    }
    for (const ResultRow& row : resultTable) {
      benchmark::DoNotOptimize(formatNumber(shownResult(row, circulation)));
    }
  }
  state.SetLabel(QUORVEL_SOFTWARE_EXTENDED ? "software" : "native");
}
BENCHMARK(fullCycle);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
