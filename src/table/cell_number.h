#pragma once

#include <optional>

#include "console/text.h"

namespace quorvel::table {

// A notebook or key cell's number, as its digits read; nothing for a cell
// that is no number (a failure's report, or nothing).
std::optional<double> cellNumber(const Text& cell);

}  // namespace quorvel::table
