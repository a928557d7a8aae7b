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

void writeGrid(TextOut& out, const ResultGrid& grid, const Request& request) {
  if (request.format == Format::csv)
    return writeCsv(out, grid, request.decimalComma ? commaCsv : pointCsv);
  if (request.format == Format::markdown) return writeMarkdown(out, grid);
  writeAligned(out, grid);
}

bool drawsChart(const Request& request) {
  return request.svgFile && (request.sweep || request.notebookFile) && !request.help &&
         !request.version && !request.facts;
}

void answerNotebook(const Request& request, std::string_view notebookText, TextOut& chart) {
  chart << std::string_view(chartSvg(
      notebookChart(notebookFileRows(notebookText), request.across.value_or(0), request.result)));
}

void answerRequest(const Request& request, TextOut& out, TextOut* chart) {
  if (request.help) {
    out << usageText();
    return;
  }
  if (request.version) {
    out << tableText::programName << ' ' << screenText::version << '\n';
    return;
  }
  if (request.facts) {
    out << screenFacts();
    return;
  }
  if (request.notebookFile) return;
  if (!request.sweep) {
    writeGrid(out, scenarioGrid(request.scenarios), request);
    return;
  }
  const std::vector<SweepStep> steps = runSweep(*request.sweep);
  writeGrid(out, sweepGrid(*request.sweep, steps), request);
  if (chart) writeSvgChart(*chart, *request.sweep, steps);
}

}  // namespace quorvel::table
