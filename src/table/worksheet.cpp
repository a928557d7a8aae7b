/*
 * Reads a worksheet's text into a Worksheet, or throws an ArgumentError that names the file and
 * the line. linesOf first splits and checks the whole text, so a fault in its bytes is reported
 * before a fault in an earlier entry. Reader then takes the lines in order, adding to one sheet
 * and keeping the current line number for its messages. Notes, asks and predictions belong to the
 * latest task, so the order of the lines carries meaning. The first fault ends the reading.
 */
#include "table/worksheet.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "errors/run_time_error.h"
#include "pictures/result_rows.h"
#include "sheet/labels.h"
#include "table/argument_error.h"
#include "table/worksheet_texts.h"

namespace quorvel::table {
namespace {

// One line of the file: its number and its text without the line end.
struct Line {
  int number;
  // A view into the text given to readWorksheet, which has to outlive the lines.
  std::string_view text;
};

Text stripped(std::string_view text) {
  // A text of blanks and tabs alone has no first character to keep and gives an empty text;
  // otherwise the search for the last one is sure to find something.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return Text(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

Text upper(std::string_view text) {
  Text result(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes of UTF-8 letters can be where char is signed.
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// Where a UTF-8 sequence that starts at `at` ends, or npos where it is none.
std::size_t pastCharacter(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  // The first byte gives the length. 0x80 to 0xc1 and 0xf5 upwards cannot start a character, so
  // they get 0 and are refused below.
  const std::size_t length = byte < 0x80                   ? 1
                             : byte >= 0xc2 && byte < 0xe0 ? 2
                             : byte >= 0xe0 && byte < 0xf0 ? 3
                             : byte >= 0xf0 && byte < 0xf5 ? 4
                                                           : 0;
  if (length == 0 || at + length > text.size()) return std::string_view::npos;
  // Each further byte must have the form 10xxxxxx. For the bytes c3 a9 the length is 2, a9 & c0 is
  // 80, and the result is at + 2.
  for (std::size_t i = at + 1; i < at + length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) return std::string_view::npos;
  return at + length;
}

bool isText(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    // linesOf has already taken off the CR of a CR LF line end, so one found here stands inside
    // the line.
    if (line[at] == '\0' || line[at] == '\r') return false;
    at = pastCharacter(line, at);
    if (at == std::string_view::npos) return false;
  }
  return true;
}

[[noreturn]] void failAt(std::string_view fileName, int line, std::string_view problem) {
  throw ArgumentError(Text(fileName) + ", line " + std::to_string(line) + ": " + Text(problem));
}

// The file's lines, each checked for being text of the allowed length; a
// byte-order mark (Windows' editors write one) and CR LF line ends are taken.
std::vector<Line> linesOf(std::string_view text, std::string_view fileName) {
  if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
  std::vector<Line> lines;
  // A line end at the very end of the text starts no further line: "a\nb\n" gives two lines, as
  // does "a\nb".
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const int number = static_cast<int>(lines.size()) + 1;
    // Tested line by line so that the message can name the line that crosses the limit; exactly
    // worksheetMaxBytes bytes still pass. It comes before the UTF-8 test because a text cut off
    // just past the limit may end in the middle of a character.
    if (text.size() > worksheetMaxBytes && end >= worksheetMaxBytes)
      failAt(fileName, number,
             "the file goes on past " + std::to_string(worksheetMaxBytes) + " bytes" +
                 Text(worksheetText::moreThanHeld));
    if (!isText(line)) failAt(fileName, number, worksheetText::notText);
    // Counts bytes, not characters: 120 letters of two bytes each fill a line of 240.
    if (line.size() > worksheetMaxLineBytes)
      failAt(fileName, number,
             "longer than " + std::to_string(worksheetMaxLineBytes) + " bytes" +
                 Text(worksheetText::mostALineHolds));
    lines.push_back({number, line});
    start = end + 1;
  }
  return lines;
}

class Reader {
 public:
  explicit Reader(std::string_view fileName) : fileName_(fileName) {}

  Worksheet read(const std::vector<Line>& lines) {
    bool versioned = false;
    for (const Line& line : lines) {
      line_ = line.number;
      const Text text = stripped(line.text);
      // The line is stripped first, so an indented # also starts a comment. Such lines and blank
      // ones may stand before the version line.
      if (text.empty() || text.front() == '#') continue;
      if (!versioned) {
        readVersion(text);
        versioned = true;
      } else {
        readEntry(text);
      }
    }
    line_ = lines.empty() ? 1 : lines.back().number;
    if (!versioned) fail(worksheetText::noVersion);
    if (sheet_.title.empty()) fail(worksheetText::noTitle);
    if (sheet_.tasks.empty()) fail(worksheetText::noTask);
    checkAsked();
    return sheet_;
  }

 private:
  [[noreturn]] void fail(std::string_view problem) const {
    throw ArgumentError(Text(fileName_) + ", line " + std::to_string(line_) + ": " + Text(problem));
  }

  void readVersion(const Text& text) {
    const Text word = Text(worksheetText::versionWord) + " ";
    if (!text.starts_with(word)) fail(worksheetText::noVersion);
    const Text number = stripped(std::string_view(text).substr(word.size()));
    if (number == std::to_string(worksheetVersion)) return;
    // A number in digits alone gets a message naming both versions; other text, such as "1.0",
    // counts as no version line at all.
    if (!number.empty() &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      fail("a worksheet of version " + number + Text(worksheetText::laterVersion) +
           std::to_string(worksheetVersion));
    fail(worksheetText::noVersion);
  }

  void readEntry(const Text& text) {
    const std::size_t colon = text.find(':');
    // Only the first colon divides, so a value may hold more of them. The keyword has to match
    // exactly: "Title:" and "title :" are unknown lines. A line without a colon leaves the keyword
    // empty and ends there too.
    const Text keyword = colon == Text::npos ? Text() : text.substr(0, colon);
    const Text value =
        colon == Text::npos ? Text() : stripped(std::string_view(text).substr(colon + 1));
    if (keyword == "title") return readTitle(value);
    if (keyword == "note") return readNote(value);
    if (keyword == "task") return readTask(value);
    if (keyword == "ask") return readAsk(value);
    if (keyword == "predict") return readPrediction(value);
    fail(worksheetText::unknownLine);
  }

  void readTitle(const Text& value) {
    if (!sheet_.title.empty()) fail(worksheetText::secondTitle);
    if (!sheet_.tasks.empty()) fail(worksheetText::titleAfterTask);
    // An empty title stands for "not yet given" in the tests here and in read, so it cannot be
    // accepted as a value.
    if (value.empty()) fail(worksheetText::emptyTitle);
    sheet_.title = value;
  }

  void readNote(const Text& value) {
    if (value.empty()) fail(worksheetText::emptyNote);
    (sheet_.tasks.empty() ? sheet_.notes : sheet_.tasks.back().notes).push_back(value);
  }

  // Blanks around the settings' commas and signs are the teacher's layout.
  void readTask(Text value) {
    // Takes out inner blanks as well, so "CL = .5, RS = 2" is kept and shown as "CL=.5,RS=2".
    value.erase(
        std::remove_if(value.begin(), value.end(), [](char c) { return c == ' ' || c == '\t'; }),
        value.end());
    // Has to run before the new task is added, since it looks at the last one in the list.
    checkAsked();
    if (sheet_.tasks.size() == worksheetMaxTasks)
      fail("more than " + std::to_string(worksheetMaxTasks) + " tasks" +
           Text(worksheetText::mostTasksHeld));
    if (value.empty()) fail(worksheetText::emptyTask);
    Task task{line_, value, {}, {}, {}, std::nullopt};
    ParameterSet stored;
    // Faults in the settings come without the worksheet's place, so they are caught and thrown
    // again through fail, which adds file and line. The parameters are computed here too, so that
    // an entry that cannot be stored is found while reading.
    try {
      task.settings = parseSettings(value, value);
      stored = parametersOf(task.settings);
    } catch (const ArgumentError& error) {
      fail(error.what());
    } catch (const RunTimeError&) {
      fail("\"" + value + "\"" + Text(worksheetText::entryFails));
    }
    // Compares the stored parameters, not the texts, so two spellings that store the same values
    // count as one task. The earlier settings have already passed parametersOf once.
    for (std::size_t i = 0; i < sheet_.tasks.size(); ++i)
      if (sameParameters(parametersOf(sheet_.tasks[i].settings), stored))
        fail("the same settings as task " + std::to_string(i + 1) + " (line " +
             std::to_string(sheet_.tasks[i].line) + ")");
    sheet_.tasks.push_back(std::move(task));
  }

  static bool sameParameters(const ParameterSet& a, const ParameterSet& b) {
    return std::all_of(parameterTable.begin(), parameterTable.end(),
                       [&](const ParameterRow& row) { return a.*row.field == b.*row.field; });
  }

  // The reference points into the task list and holds only until the next task is added.
  Task& currentTask(std::string_view keyword) {
    if (sheet_.tasks.empty()) fail(Text(keyword) + Text(worksheetText::beforeAnyTask));
    return sheet_.tasks.back();
  }

  std::size_t resultOf(const Text& name) const {
    for (std::size_t i = 0; i < resultTable.size(); ++i)
      if (upper(name) == resultName(i)) return i;
    Text known;
    for (std::size_t i = 0; i < resultTable.size(); ++i) known += (i ? ", " : "") + resultName(i);
    fail("unknown result \"" + name + "\"; the results are " + known);
  }

  void readAsk(const Text& value) {
    Task& task = currentTask("ask:");
    if (!task.asked.empty()) fail(worksheetText::secondAsk);
    // The loop ends at the last name, where the comma's place is clamped to the text's size. After
    // a trailing comma one more, empty name is looked up. The order of the names is kept.
    for (std::size_t start = 0;;) {
      const std::size_t comma = std::min(value.find(',', start), value.size());
      const Text name = stripped(std::string_view(value).substr(start, comma - start));
      const std::size_t result = resultOf(name);
      if (std::find(task.asked.begin(), task.asked.end(), result) != task.asked.end())
        fail(resultName(result) + " is asked twice");
      task.asked.push_back(result);
      if (comma == value.size()) return;
      start = comma + 1;
    }
  }

  void readPrediction(const Text& value) {
    Task& task = currentTask("predict:");
    if (task.prediction) fail(worksheetText::secondPrediction);
    const Text against(worksheetText::againstWord);
    // Takes the last occurrence, so the same word earlier in the line stays part of the result's
    // name.
    const std::size_t at = value.rfind(against);
    if (at == Text::npos) fail(worksheetText::badPrediction);
    const Text target = stripped(std::string_view(value).substr(at + against.size()));
    if (target != worksheetText::normalWord && target != worksheetText::previousWord)
      fail(worksheetText::badPrediction);
    const bool previous = target == worksheetText::previousWord;
    // The current task is already in the list, so a size of 1 means that none stands before it.
    if (previous && sheet_.tasks.size() == 1) fail(worksheetText::noPreviousTask);
    // The predicted result need not be among those the task asks for.
    task.prediction =
        Prediction{resultOf(stripped(std::string_view(value).substr(0, at))), previous, line_};
  }

  // The task before the next one (or the end) has asked for its results.
  void checkAsked() {
    if (sheet_.tasks.empty() || !sheet_.tasks.back().asked.empty()) return;
    // Moves the message back to the task at fault, as the reader has by now gone on to the next
    // task or the end.
    line_ = sheet_.tasks.back().line;
    fail(worksheetText::nothingAsked);
  }

  std::string_view fileName_;
  int line_ = 0;
  Worksheet sheet_;
};

}  // namespace

// The index is not checked; it must be below resultTable.size().
Text resultName(std::size_t result) {
  return resultLabel(resultTable[result]);
}

Worksheet readWorksheet(std::string_view text, std::string_view fileName) {
  return Reader(fileName).read(linesOf(text, fileName));
}

}  // namespace quorvel::table
