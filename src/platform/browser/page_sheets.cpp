// What the page asks of the program's sheets outside any run: the notebook's
// rows, files and chart, and the teacher's tables. Each call reads its text
// from the page (Module.page.input) and hands its answers back, each with an
// exit status as the table program's (Module.page.answer).
#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "sheet/notebook.h"
#include "table/answer.h"
#include "table/argument_error.h"
#include "table/notebook_chart.h"
#include "table/request.h"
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

// A NUL, which no command line can hold but a typed line can, written as \0.
std::string withNulsEscaped(const std::string& text) {
  std::string escaped;
  for (const char c : text)
    if (c == '\0')
      escaped += "\\0";
    else
      escaped += c;
  return escaped;
}

// The request of the arguments typed, or nothing once the table program's
// error line has been answered (status 2).
std::optional<quorvel::table::Request> teacherRequest() {
  const std::vector<std::string> arguments = argumentsOf(pageInput());
  try {
    return quorvel::table::parseRequest({arguments.begin(), arguments.end()});
  } catch (const quorvel::table::ArgumentError& error) {
    answer(std::string(quorvel::tableText::programName) + ": " + withNulsEscaped(error.message()) +
               "\n",
           2);
    return std::nullopt;
  }
}

}  // namespace

extern "C" {

// The notebook's header and rows for the page's table: cells parted by tabs,
// rows by line ends (no cell holds either).
EMSCRIPTEN_KEEPALIVE void quorvel_notebook_rows() {
  std::string text;
  for (const std::vector<quorvel::Text>& row : quorvel::notebookRows(pageInput())) {
    for (std::size_t i = 0; i < row.size(); ++i) text += (i > 0 ? "\t" : "") + row[i];
    text += '\n';
  }
  answer(text);
}

// The notebook's file, in the comma form when `comma` is not 0.
EMSCRIPTEN_KEEPALIVE void quorvel_notebook_file(int comma) {
  answer(quorvel::notebookCsv(pageInput(), comma != 0 ? quorvel::commaCsv : quorvel::pointCsv));
}

// The notebook's chart across column `across` (0 the Pass, 1 to 9 a
// parameter), of result `result` (0 to 6) or, when it is negative, all seven.
// Anything else gets no chart.
EMSCRIPTEN_KEEPALIVE void quorvel_notebook_chart(int across, int result) {
  if (across < 0 || across > static_cast<int>(quorvel::parameterTable.size()) ||
      result >= static_cast<int>(quorvel::resultTable.size()))
    return answer("");
  const std::optional<std::size_t> shown =
      result < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(result));
  answer(quorvel::table::chartSvg(quorvel::table::notebookChart(
      quorvel::notebookRows(pageInput()), static_cast<std::size_t>(across), shown)));
}

// What the table program prints for the arguments typed, its error line for
// arguments it refuses; for those it takes, then the table as CSV (with the
// decimal comma where typed), as Markdown and, for a sweep, its chart as
// --svg draws it (empty otherwise): four answers from one computation.
EMSCRIPTEN_KEEPALIVE void quorvel_teacher_tables() {
  const std::optional<quorvel::table::Request> request = teacherRequest();
  if (!request) return;
  const quorvel::table::EveryForm forms = quorvel::table::answerInEveryForm(*request);
  for (const quorvel::table::TextOut* form :
       {&forms.shown, &forms.csv, &forms.markdown, &forms.chart})
    answer(form->text());
}
}
