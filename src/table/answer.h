#pragma once

#include "table/request.h"
#include "table/text_out.h"

namespace quorvel::table {

// What a request writes: the usage, the version, or its table to `out`, and
// for a sweep with --svg the chart to `chart` (which is null otherwise).
// Whether the request draws a chart (a sweep with --svg, not --help or --version).
bool drawsChart(const Request& request);

void answerRequest(const Request& request, TextOut& out, TextOut* chart);

// A request's answer in every form at once, from one computation: as it asks
// for it, as CSV (with the decimal comma where asked for), as Markdown, and a
// sweep's chart (empty for anything else). The usage and the version are the
// same text in every form.
struct EveryForm {
  TextOut shown, csv, markdown, chart;
};
EveryForm answerInEveryForm(const Request& request);

}  // namespace quorvel::table
