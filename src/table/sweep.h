#pragma once

#include <string_view>
#include <vector>

#include "sheet/outcome.h"
#include "table/settings.h"

namespace quorvel::table {

// The most steps one sweep may have.
inline constexpr int maxSweepSteps = 10'000;

// A sweep of one parameter over the values FROM, FROM + STEP, ... up to the
// last not beyond TO, with other parameters fixed.
struct Sweep {
  const ParameterRow* row = nullptr;
  std::vector<Text> values;  // the texts typed at the steps
  std::vector<Setting> fixed;
};

// "SYMBOL=FROM:TO:STEP" followed by any fixed settings ",SYMBOL=TEXT".
// Value k is the exact decimal FROM + k x STEP. Faults are ArgumentErrors
// naming the argument.
Sweep parseSweep(std::string_view argument);

struct SweepStep {
  Text typed;
  bool keepsNormal;  // the typed value is zero, which keeps the normal value
  Outcome outcome;
};

// Every step, each computed from the defaults as one pass would type it.
std::vector<SweepStep> runSweep(const Sweep& sweep);

}  // namespace quorvel::table
