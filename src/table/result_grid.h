#pragma once

#include <vector>

#include "console/text.h"
#include "sheet/outcome.h"
#include "table/sweep.h"

namespace quorvel::table {

// A table ready for a writer: a header row and body rows of the same width.
// Number cells are number texts without their trailing blank; the sign column stays.
struct ResultGrid {
  std::vector<Text> header;
  std::vector<std::vector<Text>> rows;
};

struct Scenario {
  Text name;  // the argument as typed
  std::vector<Setting> settings;
};

// One column per scenario after the normal values, one row per parameter and result.
ResultGrid scenarioGrid(const std::vector<Scenario>& scenarios);

// One row per step: the typed value, then one column per parameter and result.
ResultGrid sweepGrid(const Sweep& sweep, const std::vector<SweepStep>& steps);

}  // namespace quorvel::table
