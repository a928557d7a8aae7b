// quorvel-table: the teacher's tables and charts from the command line, on
// the platform's standard streams.
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "table/answer.h"
#include "table/argument_error.h"
#include "table/chart_file.h"
#include "table/request.h"
#include "table/table_texts.h"

#ifdef _WIN32
#include "platform/windows/chart_file.h"
#include "platform/windows/standard_streams.h"
#else
#include "platform/terminal/chart_file.h"
#include "platform/terminal/standard_descriptors.h"
#endif

namespace {

using namespace quorvel::table;
#ifdef _WIN32
using ChartFile = quorvel::windows::WindowsChartFile;
#else
using ChartFile = quorvel::PosixChartFile;
#endif

void run(const Request& request) {
  // Opened first, so that a file that cannot be written is refused before anything is printed.
  std::optional<ChartFile> chartFile;
  if (drawsChart(request)) chartFile.emplace(*request.svgFile);
  TextOut out, chart;
  answerRequest(request, out, chartFile ? &chart : nullptr);
  std::cout << out.text();
  if (chartFile) chartFile->writeAndClose(chart.text());
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  const bool outputClosed = quorvel::windows::openClosedStandardDescriptors();
  quorvel::windows::useBinaryStandardOutput();
#else
  const bool outputClosed = quorvel::openClosedStandardDescriptors();
#endif
  std::ios::sync_with_stdio(false);
  try {
    run(parseRequest(std::vector<std::string_view>(argv + 1, argv + argc)));
  } catch (const ArgumentError& error) {
    std::cerr << quorvel::tableText::programName << ": " << error.what() << '\n';
    return 2;
  } catch (const WriteError& error) {
    std::cerr << quorvel::tableText::programName << ": " << error.what() << '\n';
    return 1;
  }
  // A full disk must not pass for a written table, nor the null device that
  // stands in for a closed output (the chart, if any, is written by now).
  if (!std::cout.flush() || outputClosed) {
    std::cerr << quorvel::tableText::programName << ": the table could not be written\n";
    return 1;
  }
  return 0;
}
