// What the page asks of the program's sheets outside any run: the notebook's
// rows, files and chart, the teacher's tables, worksheets and the screen's
// layout. Each call reads its text from the page (Module.page.input) and hands
// its answers back, each with an exit status as the table program's
// (Module.page.answer).
#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "sheet/csv_record.h"
#include "sheet/notebook.h"
#include "sheet/notebook_reading.h"
#include "sheet/screen_facts.h"
#include "table/answer.h"
#include "table/argument_error.h"
#include "table/notebook_chart.h"
#include "table/request.h"
#include "table/table_texts.h"
#include "table/worksheet.h"
#include "table/worksheet_answer.h"
#include "table/worksheet_check.h"
#include "table/worksheet_key.h"
#include "table/worksheet_texts.h"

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

// The table program's error line, with its status.
void answerRefusal(const quorvel::table::ArgumentError& error) {
  answer(
      std::string(quorvel::tableText::programName) + ": " + withNulsEscaped(error.message()) + "\n",
      2);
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
    answerRefusal(error);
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

// The files of a call that takes several, each its length in bytes on a line
// of its own and then its bytes: a student's file may hold any byte.
std::vector<std::string> pageParts() {
  const std::string input = pageInput();
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at < input.size()) {
    const std::size_t end = input.find('\n', at);
    if (end == std::string::npos) break;
    const std::size_t length = std::stoul(input.substr(at, end - at));
    parts.push_back(input.substr(end + 1, length));
    at = end + 1 + length;
  }
  return parts;
}

// The worksheet that starts the parts (its name, then its text), read and
// keyed, or nothing once the table program's error line has been answered.
struct KeyedWorksheet {
  quorvel::table::Worksheet sheet;
  std::vector<quorvel::table::TaskKey> keys;
};
std::optional<KeyedWorksheet> keyedWorksheet(const std::vector<std::string>& parts) {
  try {
    if (parts.size() < 2) throw quorvel::table::ArgumentError("no worksheet");
    quorvel::table::Worksheet sheet = quorvel::table::readWorksheet(parts[1], parts[0]);
    std::vector<quorvel::table::TaskKey> keys = quorvel::table::worksheetKey(sheet, parts[0]);
    return KeyedWorksheet{std::move(sheet), std::move(keys)};
  } catch (const quorvel::table::ArgumentError& error) {
    answerRefusal(error);
    return std::nullopt;
  }
}

std::string line(const std::vector<quorvel::Text>& cells) {
  std::string text;
  addTabbed(text, cells);
  return text;
}

std::string joinedResults(const std::vector<std::size_t>& results) {
  std::string text;
  for (std::size_t i = 0; i < results.size(); ++i)
    text += (i > 0 ? ", " : "") + quorvel::table::resultName(results[i]);
  return text;
}

// The question a task's prediction asks, as the printed sheet asks it.
std::string question(const quorvel::table::Task& task) {
  namespace words = quorvel::worksheetText;
  if (!task.prediction) return "";
  return std::string(words::predictFirst) + quorvel::table::resultName(task.prediction->result) +
         std::string(task.prediction->againstPrevious ? words::predictAgainstPrevious
                                                      : words::predictAgainstNormal);
}

// The hand-in file: the notebook's file with a record for each prediction
// made. `answers` holds a line for each, the task's number and the answer
// parted by a tab.
std::string handIn(const std::string& notebook, const std::string& answers) {
  std::string file = quorvel::notebookCsv(notebook, quorvel::pointCsv);
  std::size_t at = 0;
  while (at < answers.size()) {
    const std::size_t end = std::min(answers.find('\n', at), answers.size());
    const std::string record = answers.substr(at, end - at);
    const std::size_t tab = record.find('\t');
    if (tab != std::string::npos)
      file += quorvel::csvRecord(
          {std::string(quorvel::predictionMark), record.substr(0, tab), record.substr(tab + 1)},
          quorvel::pointCsv);
    at = end + 1;
  }
  return file;
}

std::string predictionWord(const quorvel::table::NotebookCheck& check, std::size_t task) {
  namespace words = quorvel::worksheetText;
  for (const quorvel::table::PredictionCheck& prediction : check.predictions)
    if (prediction.task == task)
      return std::string(!prediction.answer ? words::noAnswer
                         : prediction.right ? words::right
                                            : words::wrong);
  return "";
}

}  // namespace

extern "C" {

// The worksheet (parts: its name, its text) as the page lists it, a line
// each, cells parted by tabs (the worksheet's tabs made blanks): "title" and
// the title; "note" and a line of the sheet's; "task", its settings, the
// results it asks and its prediction's question (empty for none); "task
// note" and a line of the task's; last "answers" and the three answers.
// A bad worksheet gets the table program's error line (status 2).
EMSCRIPTEN_KEEPALIVE void quorvel_worksheet_tasks() {
  namespace words = quorvel::worksheetText;
  const std::optional<KeyedWorksheet> keyed = keyedWorksheet(pageParts());
  if (!keyed) return;
  auto blank = [](std::string text) {
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
  };
  std::string text = line({"title", blank(keyed->sheet.title)});
  for (const quorvel::Text& note : keyed->sheet.notes) text += line({"note", blank(note)});
  for (const quorvel::table::Task& task : keyed->sheet.tasks) {
    text += line({"task", blank(task.settingsText), joinedResults(task.asked), question(task)});
    for (const quorvel::Text& note : task.notes) text += line({"task note", blank(note)});
  }
  answer(text + line({"answers", std::string(words::up), std::string(words::down),
                      std::string(words::same)}));
}

// Where the student is (parts: the worksheet's name and text, the
// notebook's point text, the predictions as handIn takes them): a line for
// each task, its state ("done", "not yet", "differs"), the check's detail
// and its prediction's "right", "wrong" or "no answer" (empty for none).
// With `file` not 0, the hand-in file instead.
EMSCRIPTEN_KEEPALIVE void quorvel_worksheet_progress(int file) {
  namespace words = quorvel::worksheetText;
  const std::vector<std::string> parts = pageParts();
  const std::optional<KeyedWorksheet> keyed = keyedWorksheet(parts);
  if (!keyed) return;
  const std::string handed =
      handIn(parts.size() > 2 ? parts[2] : "", parts.size() > 3 ? parts[3] : "");
  if (file != 0) return answer(handed);
  const quorvel::table::NotebookCheck check = quorvel::table::checkNotebook(
      keyed->sheet, keyed->keys, quorvel::readNotebook(handed).contents);
  std::string text;
  for (std::size_t i = 0; i < check.tasks.size(); ++i) {
    const quorvel::table::TaskState state = check.tasks[i].state;
    const std::string_view name = state == quorvel::table::TaskState::done      ? words::done
                                  : state == quorvel::table::TaskState::differs ? words::differs
                                                                                : words::notYet;
    text += line({std::string(name), check.tasks[i].detail, predictionWord(check, i)});
  }
  answer(text);
}

// What the table program writes for a worksheet (parts: its name and text,
// then each notebook's name and bytes): `what` 1 the sheet, 2 the key, 3 the
// check; in the aligned or HTML form (`form` 0), CSV (1) or Markdown (2).
// Its standard error's lines follow a NUL byte; a check that skipped a file
// has status 1, a bad worksheet gets the error line alone (status 2).
EMSCRIPTEN_KEEPALIVE void quorvel_worksheet(int what, int form) {
  using namespace quorvel::table;
  const std::vector<std::string> parts = pageParts();
  Request request;
  request.worksheetOutput = static_cast<WorksheetOutput>(std::clamp(what, 1, 3));
  request.format = form == 1 ? Format::csv : form == 2 ? Format::markdown : Format::aligned;
  std::vector<NamedFile> notebooks;
  for (std::size_t i = 2; i + 1 < parts.size(); i += 2)
    notebooks.push_back({parts[i], {parts[i + 1], ""}});
  try {
    if (parts.size() < 2) throw ArgumentError("no worksheet");
    TextOut out;
    const WorksheetMessages messages =
        answerWorksheet(request, {parts[0], {parts[1], ""}}, notebooks, out);
    std::string errors;
    for (const quorvel::Text& message : messages.lines)
      errors += std::string(quorvel::tableText::programName) + ": " + message + "\n";
    answer(out.text() + '\0' + errors, messages.skipped ? 1 : 0);
  } catch (const ArgumentError& error) {
    answerRefusal(error);
  }
}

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
