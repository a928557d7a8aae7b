/*
 * Answers a request by writing text to the caller's outputs or into the forms it returns. Notices
 * are settled first, and a request that is none of them becomes a sweep's grid or a scenario grid.
 * A sweep runs once per answer, and its steps serve both the grid and the chart.
 */
#include "table/answer.h"

#include <vector>

#include "pictures/screen_texts.h"
#include "sheet/notebook.h"
#include "sheet/screen_facts.h"
#include "table/grid_writers.h"
#include "table/notebook_chart.h"
#include "table/svg_chart.h"
#include "table/table_texts.h"
#include "table/usage.h"

namespace quorvel::table {

namespace {

void writeGridAs(TextOut& out, const ResultGrid& grid, Format format, bool decimalComma) {
  if (format == Format::csv) return writeCsv(out, grid, decimalComma ? commaCsv : pointCsv);
  if (format == Format::markdown) return writeMarkdown(out, grid);
  // Any format but CSV and Markdown ends up here; the decimal comma matters to CSV alone.
  writeAligned(out, grid);
}

// The usage, the version or the screen's facts, where asked for, and nothing
// for a notebook's chart (answerNotebook's); whether the request was one of those.
bool answeredNotice(const Request& request, TextOut& out) {
  // When several are asked for, help wins over the version, and the version over the facts.
  if (request.help)
    out << usageText();
  else if (request.version)
    out << tableText::programName << ' ' << screenText::version << '\n';
  else if (request.facts)
    out << screenFacts();
  // A notebook's request counts as answered though nothing was written; otherwise the callers
  // would go on to print a grid for it.
  return request.help || request.version || request.facts || request.notebookFile;
}

}  // namespace

void writeGrid(TextOut& out, const ResultGrid& grid, const Request& request) {
  writeGridAs(out, grid, request.format, request.decimalComma);
}

// The three notices rule a chart out because answerRequest returns after printing one, before it
// reaches the chart.
bool drawsChart(const Request& request) {
  return request.svgFile && (request.sweep || request.notebookFile) && !request.help &&
         !request.version && !request.facts;
}

void answerNotebook(const Request& request, std::string_view notebookText, TextOut& chart) {
  chart << std::string_view(chartSvg(
      notebookChart(notebookFileRows(notebookText), request.across.value_or(0), request.result)));
}

void answerRequest(const Request& request, TextOut& out, TextOut* chart) {
  if (answeredNotice(request, out)) return;
  if (!request.sweep) {
    writeGrid(out, scenarioGrid(request.scenarios), request);
    return;
  }
  const std::vector<SweepStep> steps = runSweep(*request.sweep);
  writeGrid(out, sweepGrid(*request.sweep, steps), request);
  // A null chart means that none is wanted. Scenarios have returned by now, so for them the chart
  // gets nothing even when it is given.
  if (chart) writeSvgChart(*chart, *request.sweep, steps);
}

EveryForm answerInEveryForm(const Request& request) {
  EveryForm forms;
  if (answeredNotice(request, forms.shown)) {
    // A notice has no grid, so the same text serves all three text forms, and the chart is left as
    // it was made.
    forms.csv = forms.markdown = forms.shown;
    return forms;
  }
  // Declared outside the branch because the chart needs the steps again after the grid is built;
  // for scenarios it stays empty and unused.
  std::vector<SweepStep> steps;
  if (request.sweep) steps = runSweep(*request.sweep);
  const ResultGrid grid =
      request.sweep ? sweepGrid(*request.sweep, steps) : scenarioGrid(request.scenarios);
  writeGrid(forms.shown, grid, request);
  writeGridAs(forms.csv, grid, Format::csv, request.decimalComma);
  writeGridAs(forms.markdown, grid, Format::markdown, false);
  if (request.sweep) writeSvgChart(forms.chart, *request.sweep, steps);
  return forms;
}

}  // namespace quorvel::table
