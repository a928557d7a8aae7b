/*
 * Writes a worksheet as Markdown: title, name line, notes, then a section for each task with its
 * settings as a list and its results as a table. Blank lines part the blocks, since without them
 * one paragraph would run into the next.
 */
#include "table/markdown_sheet.h"

#include <string>
#include <string_view>

#include "table/sheet_lines.h"
#include "table/worksheet_texts.h"

namespace quorvel::table {
namespace {

// The teacher's words as plain text: every character Markdown could take
// for markup is escaped.
Text escaped(const Text& text) {
  // The pipe matters in the results table, where a bare one would begin a new cell. The backslash
  // is in the set so that one in the text is doubled and cannot escape the character after it.
  constexpr std::string_view markup = "\\`*_[]<>|#";
  Text markdown;
  for (char c : text) {
    if (markup.find(c) != std::string_view::npos) markdown += '\\';
    markdown += c;
  }
  return markdown;
}

void writeTask(TextOut& out, const Task& task, std::size_t number) {
  out << "## " << worksheetText::taskWord << ' ' << std::to_string(number) << "\n\n";
  for (const Text& note : task.notes) out << escaped(note) << "\n\n";
  out << worksheetText::typeThese << "\n\n";
  // The list items follow each other without blank lines; the one after the loop ends the list.
  for (const Setting& setting : task.settings)
    out << "- " << escaped(settingRow(setting)) << ": **" << escaped(setting.entry) << "**\n";
  out << '\n';
  if (task.prediction)
    out << escaped(predictionQuestion(*task.prediction)) << "\n\n" << predictionBoxes() << "\n\n";
  out << "| " << worksheetText::resultHeading << " | " << worksheetText::valueHeading
      << " |\n| --- | --- |\n";
  // The second cell holds only blanks, as the place for the answer.
  for (std::size_t result : task.asked) out << "| " << escaped(resultName(result)) << " |   |\n";
  out << '\n';
}

}  // namespace

void writeMarkdownSheet(TextOut& out, const Worksheet& sheet) {
  out << "# " << escaped(sheet.title) << "\n\n"
      << worksheetText::nameLine << " ______________________________\n\n";
  for (const Text& note : sheet.notes) out << escaped(note) << "\n\n";
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i) writeTask(out, sheet.tasks[i], i + 1);
}

}  // namespace quorvel::table
