// quorvel-table: the teacher's tables and charts from the command line, on
// the platform's standard streams.
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "table/answer.h"
#include "table/argument_error.h"
#include "table/chart_file.h"
#include "table/request.h"
#include "table/table_texts.h"
#include "table/worksheet_answer.h"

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

// A notebook's file that could not be read: the message names it and says why.
class ReadError : public std::runtime_error {
 public:
  explicit ReadError(const std::string& message) : std::runtime_error(message) {}
};

// A notebook to chart, whole: a chart has no size limit of its own.
std::string notebookText(const std::string& path) {
  ReadFile file = readFileUpTo(path, std::numeric_limits<std::size_t>::max() - 1);
  if (!file.fault.empty())
    throw ReadError("the notebook '" + path + "' cannot be read: " + file.fault);
  return std::move(file.text);
}

// The worksheet and the notebooks read first, all written in one piece: a
// bad worksheet is refused with nothing written.
int runWorksheet(const Request& request) {
  const NamedFile worksheet{*request.worksheetFile,
                            readFileUpTo(*request.worksheetFile, worksheetMaxBytes)};
  std::vector<NamedFile> notebooks;
  for (const std::string& name : request.checkedNotebooks)
    notebooks.push_back({name, readFileUpTo(name, quorvel::notebookMaxBytes)});
  TextOut out;
  const WorksheetMessages messages = answerWorksheet(request, worksheet, notebooks, out);
  for (const quorvel::Text& line : messages.lines)
    std::cerr << quorvel::tableText::programName << ": " << line << '\n';
  std::cout << out.text();
  return messages.skipped ? 1 : 0;
}

int run(const Request& request) {
  if (request.worksheetFile) return runWorksheet(request);
  const std::optional<std::string> notebook =
      request.notebookFile && drawsChart(request)
          ? std::optional(notebookText(*request.notebookFile))
          : std::nullopt;
  // Opened first, so that a file that cannot be written is refused before anything is printed.
  std::optional<ChartFile> chartFile;
  if (drawsChart(request)) chartFile.emplace(*request.svgFile);
  TextOut out, chart;
  if (notebook)
    answerNotebook(request, *notebook, chart);
  else
    answerRequest(request, out, chartFile ? &chart : nullptr);
  std::cout << out.text();
  if (chartFile) chartFile->writeAndClose(chart.text());
  return 0;
}

// The error's one line; the exit status.
int failed(const std::exception& error, int status) {
  std::cerr << quorvel::tableText::programName << ": " << error.what() << '\n';
  return status;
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
  int status = 0;
  try {
    status = run(parseRequest(std::vector<std::string_view>(argv + 1, argv + argc)));
  } catch (const ArgumentError& error) {
    return failed(error, 2);
  } catch (const ReadError& error) {
    return failed(error, 1);
  } catch (const WriteError& error) {
    return failed(error, 1);
  }
  // A full disk must not pass for a written table, nor the null device that
  // stands in for a closed output (the chart, if any, is written by now).
  if (!std::cout.flush() || outputClosed) {
    std::cerr << quorvel::tableText::programName << ": the table could not be written\n";
    return 1;
  }
  return status;
}
