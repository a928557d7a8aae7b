#pragma once

#include "table/request.h"
#include "table/result_grid.h"
#include "table/text_out.h"

namespace quorvel::table {

// What a request writes: the usage, the version, or its table to `out`, and
// for a sweep with --svg the chart to `chart` (which is null otherwise).
// Whether the request draws a chart (a sweep with --svg, not --help or --version).
bool drawsChart(const Request& request);

// A grid in the request's format: aligned, CSV (with its decimal mark) or Markdown.
void writeGrid(TextOut& out, const ResultGrid& grid, const Request& request);

void answerRequest(const Request& request, TextOut& out, TextOut* chart);

}  // namespace quorvel::table
