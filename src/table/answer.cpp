#include "table/answer.h"

#include <vector>

#include "pictures/screen_texts.h"
#include "table/grid_writers.h"
#include "table/svg_chart.h"
#include "table/table_texts.h"
#include "table/usage.h"

namespace quorvel::table {

namespace {

void writeGrid(TextOut& out, const ResultGrid& grid, Format format, bool decimalComma) {
  if (format == Format::csv) return writeCsv(out, grid, decimalComma ? commaCsv : pointCsv);
  if (format == Format::markdown) return writeMarkdown(out, grid);
  writeAligned(out, grid);
}

// The usage or the version, where asked for; whether it was.
bool answeredNotice(const Request& request, TextOut& out) {
  if (request.help) out << usageText();
  if (!request.help && request.version)
    out << tableText::programName << ' ' << screenText::version << '\n';
  return request.help || request.version;
}

}  // namespace

bool drawsChart(const Request& request) {
  return request.svgFile && request.sweep && !request.help && !request.version;
}

void answerRequest(const Request& request, TextOut& out, TextOut* chart) {
  if (answeredNotice(request, out)) return;
  if (!request.sweep) {
    writeGrid(out, scenarioGrid(request.scenarios), request.format, request.decimalComma);
    return;
  }
  const std::vector<SweepStep> steps = runSweep(*request.sweep);
  writeGrid(out, sweepGrid(*request.sweep, steps), request.format, request.decimalComma);
  if (chart) writeSvgChart(*chart, *request.sweep, steps);
}

EveryForm answerInEveryForm(const Request& request) {
  EveryForm forms;
  if (answeredNotice(request, forms.shown)) {
    forms.csv = forms.markdown = forms.shown;
    return forms;
  }
  std::vector<SweepStep> steps;
  if (request.sweep) steps = runSweep(*request.sweep);
  const ResultGrid grid =
      request.sweep ? sweepGrid(*request.sweep, steps) : scenarioGrid(request.scenarios);
  writeGrid(forms.shown, grid, request.format, request.decimalComma);
  writeGrid(forms.csv, grid, Format::csv, request.decimalComma);
  writeGrid(forms.markdown, grid, Format::markdown, false);
  if (request.sweep) writeSvgChart(forms.chart, *request.sweep, steps);
  return forms;
}

}  // namespace quorvel::table
