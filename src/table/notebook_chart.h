#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "console/text.h"
#include "table/svg_chart.h"

namespace quorvel::table {

// The notebook's rows (notebookRows: its header first) as a chart: its
// results against column `across` (0 the Pass, 1 to 9 a parameter), one
// panel for `result` (an index into resultTable) or, without it, all seven;
// the normal values marked. The rows that share every parameter but the one
// across form one line (across the Pass, each run is one), in the order
// across, named in the key by what sets it apart. A row whose computation
// failed is a gap, named in the key by its Pass.
Chart notebookChart(const std::vector<std::vector<Text>>& rows, std::size_t across,
                    std::optional<std::size_t> result);

}  // namespace quorvel::table
