// What the page asks of the program's sheets outside any run: the notebook's
// rows, files and chart, the teacher's tables and the screen's layout. Each
// call reads its text from the page (Module.page.input) and hands its one
// answer back, with an exit status as the table program's (Module.page.answer).
#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "sheet/notebook.h"
#include "sheet/screen_facts.h"
#include "table/answer.h"
#include "table/argument_error.h"
#include "table/notebook_chart.h"
#include "table/request.h"
#include "table/svg_chart.h"
#include "table/table_texts.h"

// clang-format off
EM_JS(int, quorvel_sheet_input_length, (), {
  return Module.page.input().length;
});
EM_JS(void, quorvel_sheet_take_input, (char* buffer), {
  HEAPU8.set(Module.page.input(), buffer);
});
EM_JS(void, quorvel_sheet_answer, (const char* bytes, int length, int status), {
  Module.page.answer(HEAPU8.slice(bytes, bytes + length), status);
});
// clang-format on

namespace {

std::string pageInput() {
  std::string bytes(static_cast<std::size_t>(quorvel_sheet_input_length()), '\0');
  quorvel_sheet_take_input(bytes.data());
  return bytes;
}

void answer(const std::string& bytes, int status = 0) {
  quorvel_sheet_answer(bytes.data(), static_cast<int>(bytes.size()), status);
}

// The table program's arguments, typed on one line and parted at blanks.
std::vector<std::string> argumentsOf(const std::string& line) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
    const std::size_t end = std::min(line.find_first_of(" \t\r\n", at), line.size());
    arguments.push_back(line.substr(at, end - at));
    at = end;
  }
  return arguments;
}

// The request of the arguments typed, or nothing once the table program's
// error line has been answered (status 2).
std::optional<quorvel::table::Request> teacherRequest() {
  const std::vector<std::string> arguments = argumentsOf(pageInput());
  try {
    return quorvel::table::parseRequest({arguments.begin(), arguments.end()});
  } catch (const quorvel::table::ArgumentError& error) {
    answer(std::string(quorvel::tableText::programName) + ": " + error.what() + "\n", 2);
    return std::nullopt;
  }
}

// Cells parted by tabs, rows by line ends (no cell holds either), as the
// page's table takes them.
void addTabbed(std::string& text, const std::vector<quorvel::Text>& row) {
  for (std::size_t i = 0; i < row.size(); ++i) text += (i > 0 ? "\t" : "") + row[i];
  text += '\n';
}

// Rows as addTabbed writes them, the header first.
std::vector<std::vector<quorvel::Text>> tabbedRows(const std::string& text) {
  std::vector<std::vector<quorvel::Text>> rows;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::vector<quorvel::Text>& row = rows.emplace_back(1);
    for (std::size_t i = at; i < end; ++i) {
      if (text[i] == '\t')
        row.emplace_back();
      else
        row.back() += text[i];
    }
    at = end + 1;
  }
  return rows;
}

}  // namespace

extern "C" {

// The notebook's header and rows for the page's table, tabbed; the status
// is the number of stored lines left out as no rows of the program's.
EMSCRIPTEN_KEEPALIVE void quorvel_notebook_rows() {
  std::string text;
  addTabbed(text, quorvel::notebookHeader());
  const std::size_t leftOut = quorvel::forEachNotebookRow(
      pageInput(), [&text](const std::vector<quorvel::Text>& row) { addTabbed(text, row); });
  answer(text, static_cast<int>(std::min<std::size_t>(leftOut, 1'000'000'000)));
}

// The notebook's file, in the comma form when `comma` is not 0.
EMSCRIPTEN_KEEPALIVE void quorvel_notebook_file(int comma) {
  answer(quorvel::notebookCsv(pageInput(), comma != 0 ? quorvel::commaCsv : quorvel::pointCsv));
}

// The chart of rows as quorvel_notebook_rows gives them (those the page
// shows), across column `across` (0 the Pass, 1 to 9 a parameter), of result
// `result` (0 to 6) or, when it is negative, all seven. Anything else gets no chart.
EMSCRIPTEN_KEEPALIVE void quorvel_notebook_chart(int across, int result) {
  if (across < 0 || across > static_cast<int>(quorvel::parameterTable.size()) ||
      result >= static_cast<int>(quorvel::resultTable.size()))
    return answer("");
  const std::optional<std::size_t> shown =
      result < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(result));
  answer(quorvel::table::chartSvg(quorvel::table::notebookChart(
      tabbedRows(pageInput()), static_cast<std::size_t>(across), shown)));
}

// The main screen's layout (the rows and columns of its labels and values)
// as JSON, by which the page describes the screen to a screen reader.
EMSCRIPTEN_KEEPALIVE void quorvel_screen_facts() {
  answer(quorvel::screenFacts());
}

// What the table program prints for the arguments typed: in the form they
// ask for (`form` 0), as CSV (1, with the decimal comma where typed) or as
// Markdown (2); its error line for arguments it refuses.
EMSCRIPTEN_KEEPALIVE void quorvel_teacher_table(int form) {
  std::optional<quorvel::table::Request> request = teacherRequest();
  if (!request) return;
  if (form == 1) request->format = quorvel::table::Format::csv;
  if (form == 2) request->format = quorvel::table::Format::markdown;
  if (request->format != quorvel::table::Format::csv) request->decimalComma = false;
  quorvel::table::TextOut out;
  quorvel::table::answerRequest(*request, out, nullptr);
  answer(out.text());
}

// The chart of the sweep typed, as --svg draws it; nothing for anything else.
EMSCRIPTEN_KEEPALIVE void quorvel_teacher_chart() {
  const std::optional<quorvel::table::Request> request = teacherRequest();
  if (!request) return;
  quorvel::table::TextOut chart;
  if (request->sweep && !request->help && !request->version)
    quorvel::table::writeSvgChart(chart, *request->sweep,
                                  quorvel::table::runSweep(*request->sweep));
  answer(chart.text());
}
}
