/*
 * Takes the program from its arguments to its exit status: main has them parsed into a Request,
 * and run answers it with the usage, the version, a scenario grid or a sweep. Tables go to
 * standard output and messages to standard error. The status is 2 for a caught ArgumentError, 1
 * when standard output fails and 0 otherwise.
 */
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "screen/screen_texts.h"
#include "screen/standard_descriptors.h"
#include "table/argument_error.h"
#include "table/grid_writers.h"
#include "table/request.h"
#include "table/svg_chart.h"
#include "table/table_texts.h"
#include "table/usage.h"

namespace {

using namespace quorvel::table;

void writeGrid(const ResultGrid& grid, Format format) {
  if (format == Format::csv) return writeCsv(std::cout, grid);
  if (format == Format::markdown) return writeMarkdown(std::cout, grid);
  writeAligned(std::cout, grid);
}

// Help is tested before version, so a request with both gets only the usage.
void run(const Request& request) {
  if (request.help) {
    std::cout << usageText();
    return;
  }
  if (request.version) {
    std::cout << quorvel::tableText::programName << ' ' << quorvel::screenText::version << '\n';
    return;
  }
  if (!request.sweep) {
    writeGrid(scenarioGrid(request.scenarios), request.format);
    return;
  }
  // Opened first, so that a file that cannot be written is refused before anything is printed.
  std::ofstream chart;
  if (request.svgFile) {
    chart.open(*request.svgFile, std::ios::binary);
    if (!chart) refuse(*request.svgFile, "cannot be written");
  }
  // The table and the chart are drawn from these same steps, so the sweep runs once and the two
  // cannot disagree.
  const std::vector<SweepStep> steps = runSweep(*request.sweep);
  writeGrid(sweepGrid(*request.sweep, steps), request.format);
  if (request.svgFile) {
    writeSvgChart(chart, *request.sweep, steps);
    // The flush brings out a failure in the last buffered bytes, which would go unnoticed if the
    // stream were left to its destructor.
    if (!chart.flush()) refuse(*request.svgFile, "could not be written to the end");
  }
}

}  // namespace

int main(int argc, char** argv) {
  quorvel::openClosedStandardDescriptors();
  // Has to come before the first use of the standard streams; after it, output through C stdio
  // would no longer keep its order with std::cout.
  std::ios::sync_with_stdio(false);
  try {
    run(parseRequest(std::vector<std::string_view>(argv + 1, argv + argc)));
  } catch (const ArgumentError& error) {
    std::cerr << quorvel::tableText::programName << ": " << error.what() << '\n';
    return 2;
  }
  // A full disk must not pass for a written table.
  if (!std::cout.flush()) {
    // A write that failed earlier leaves the stream in a failed state, so this one test covers the
    // whole output.
    std::cerr << quorvel::tableText::programName << ": the table could not be written\n";
    return 1;
  }
  return 0;
}
