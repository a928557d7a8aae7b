#pragma once

#include <ostream>

#include "table/request.h"

namespace quorvel::table {

// What a request writes: the usage, the version, or its table to `out`, and
// for a sweep with --svg the chart to `chart` (which is null otherwise).
// Whether the request draws a chart (a sweep with --svg, not --help or --version).
bool drawsChart(const Request& request);

void answerRequest(const Request& request, std::ostream& out, std::ostream* chart);

}  // namespace quorvel::table
