#pragma once

#include <string_view>

#include "table/request.h"
#include "table/result_grid.h"
#include "table/text_out.h"

namespace quorvel::table {

// Whether the request draws a chart (a sweep or a notebook with --svg, not
// --help or --version).
bool drawsChart(const Request& request);

// A grid in the request's format: aligned, CSV (with its decimal mark) or Markdown.
void writeGrid(TextOut& out, const ResultGrid& grid, const Request& request);

// What a request writes: the usage, the version, or its table to `out`, and
// for a sweep with --svg the chart to `chart` (which is null otherwise). A
// notebook's chart is answerNotebook's.
void answerRequest(const Request& request, TextOut& out, TextOut* chart);

// The chart of a notebook's file (its text, in either form) that the
// request's --across and --show choose: the Pass and all seven results unless told.
void answerNotebook(const Request& request, std::string_view notebookText, TextOut& chart);

// A request's answer in every form at once, from one computation: as it asks
// for it, as CSV (with the decimal comma where asked for), as Markdown, and a
// sweep's chart (empty for anything else). The usage, the version and the
// screen's facts are the same text in every form.
struct EveryForm {
  TextOut shown, csv, markdown, chart;
};
EveryForm answerInEveryForm(const Request& request);

}  // namespace quorvel::table
