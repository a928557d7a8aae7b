#pragma once

#include <array>
#include <optional>

#include "console/text.h"
#include "model/parameter_set.h"
#include "pictures/result_rows.h"

namespace quorvel::table {

// What the main screen shows after one pass: the number texts of the nine
// parameters and the seven results, or, when the computation fails, the
// failure report in place of the results. Texts are as the screen writes them
// (sign column, trailing blank).
struct Outcome {
  std::array<Text, parameterTable.size()> parameters;
  std::array<Text, resultTable.size()> results;
  std::optional<Text> failure;
};

// The equilibrium of `parameters` as the screen shows it.
Outcome outcomeOf(const ParameterSet& parameters);

}  // namespace quorvel::table
