// quorvel-table: the teacher's tables and charts from the command line, on
// the platform's standard streams.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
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

#ifdef _WIN32
#include "platform/windows/standard_streams.h"
#else
#include "platform/terminal/standard_descriptors.h"
#endif

namespace {

using namespace quorvel::table;

// A notebook's file that could not be read: the message names it and says why.
class ReadError : public std::runtime_error {
 public:
  explicit ReadError(const std::string& message) : std::runtime_error(message) {}
};

std::string notebookText(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  std::string text;
  if (file) {
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
      text.append(buffer, got);
  }
  // A folder opens, and fails only when read.
  if (!file || std::ferror(file.get()))
    throw ReadError("the notebook '" + path + "' cannot be read: " + std::strerror(errno));
  return text;
}

void run(const Request& request) {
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
  try {
    run(parseRequest(std::vector<std::string_view>(argv + 1, argv + argc)));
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
  return 0;
}
