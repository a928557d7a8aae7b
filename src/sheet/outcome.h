#pragma once

#include <array>
#include <optional>
#include <vector>

#include "console/text.h"
#include "errors/run_time_error.h"
#include "model/circulation.h"
#include "model/parameter_set.h"
#include "pictures/result_rows.h"

namespace quorvel {

// What the main screen shows after one pass: the number texts of the nine
// parameters and the seven results, or, when the computation fails, the
// failure report in place of the results. Texts are as the screen writes them
// (sign column, trailing blank).
struct Outcome {
  std::array<Text, parameterTable.size()> parameters;
  std::array<Text, resultTable.size()> results;
  std::optional<Text> failure;
};

// The screen's texts for an equilibrium already computed.
Outcome shownOutcome(const ParameterSet& parameters, const CirculationState& state);

// The screen's texts for a computation that ended in `error`.
Outcome failedOutcome(const ParameterSet& parameters, const RunTimeError& error);

// The equilibrium of `parameters` as the screen shows it.
Outcome outcomeOf(const ParameterSet& parameters);

// The sixteen cells of an outcome in screen order: number texts without their
// trailing blank (the sign column stays), a failure report lined up with them.
std::vector<Text> outcomeCells(const Outcome& outcome);

// A cell's text without the blanks around it.
Text trimmed(const Text& cell);

}  // namespace quorvel
