/*
 * Writes a worksheet as one HTML page from front to back: head and style, title, name line, notes,
 * then a section for each task. The sheet's own texts pass through escaped() on the way out. The
 * fixed worksheetText words and the text of predictionBoxes() are written as they stand, so they
 * must already be valid HTML.
 */
#include "table/html_sheet.h"

#include <string>

#include "table/sheet_lines.h"
#include "table/worksheet_texts.h"

namespace quorvel::table {
namespace {

// Sized for the narrower of A4 (210 mm) and Letter (216 mm) with 15 mm
// margins; the printer's own page size is left to the printer.
constexpr std::string_view style = R"(@page { margin: 15mm; }
body { font-family: "DejaVu Sans", Arial, Helvetica, sans-serif; font-size: 11pt; line-height: 1.35; color: #000; background: #fff; max-width: 180mm; margin: 0 auto; }
h1 { font-size: 17pt; margin: 0 0 6pt; }
h2 { font-size: 13pt; margin: 0 0 4pt; }
p { margin: 0 0 5pt; }
section { break-inside: avoid; page-break-inside: avoid; border-top: 1px solid #000; padding: 6pt 0 8pt; }
table { border-collapse: collapse; margin: 3pt 0 5pt; }
th, td { border: 1px solid #000; padding: 3pt 6pt; text-align: left; vertical-align: top; }
th { font-weight: normal; }
td.blank { width: 45mm; }
.name { margin: 8pt 0 10pt; }
)";

// Goes over the source once and never over its own output, so the ampersand that begins a
// replacement is not escaped a second time. The double quote is replaced too, so the result also
// holds inside a double-quoted attribute.
Text escaped(const Text& text) {
  Text html;
  for (char c : text) {
    if (c == '&')
      html += "&amp;";
    else if (c == '<')
      html += "&lt;";
    else if (c == '>')
      html += "&gt;";
    else if (c == '"')
      html += "&quot;";
    else
      html += c;
  }
  return html;
}

// `number` is the one printed, counted from 1. Each element opened here is closed here, so
// sections follow one another and do not nest.
void writeTask(TextOut& out, const Task& task, std::size_t number) {
  out << "<section>\n<h2>" << worksheetText::taskWord << ' ' << std::to_string(number) << "</h2>\n";
  for (const Text& note : task.notes) out << "<p>" << escaped(note) << "</p>\n";
  out << "<p>" << worksheetText::typeThese << "</p>\n<table>\n";
  for (const Setting& setting : task.settings)
    out << "<tr><th scope=\"row\">" << escaped(settingRow(setting)) << "</th><td>"
        << escaped(setting.entry) << "</td></tr>\n";
  out << "</table>\n";
  // A task without a prediction goes straight from its settings to its results, with no empty
  // paragraph between.
  if (task.prediction)
    out << "<p>" << escaped(predictionQuestion(*task.prediction)) << "</p>\n<p>"
        << predictionBoxes() << "</p>\n";
  out << "<table>\n<tr><th scope=\"col\">" << worksheetText::resultHeading
      << "</th><th scope=\"col\">" << worksheetText::valueHeading << "</th></tr>\n";
  // `asked` holds result indexes, which resultName turns into words. The second cell is left empty
  // to be written in; its class gives it a width, as an empty cell would otherwise shrink to its
  // padding.
  for (std::size_t result : task.asked)
    out << "<tr><th scope=\"row\">" << escaped(resultName(result))
        << "</th><td class=\"blank\"></td></tr>\n";
  out << "</table>\n</section>\n";
}

}  // namespace

void writeHtmlSheet(TextOut& out, const Worksheet& sheet) {
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>"
      << escaped(sheet.title) << "</title>\n<style>\n"
      << style << "</style>\n</head>\n<body>\n<h1>" << escaped(sheet.title)
      << "</h1>\n<p class=\"name\">" << worksheetText::nameLine
      << " ______________________________</p>\n";
  for (const Text& note : sheet.notes) out << "<p>" << escaped(note) << "</p>\n";
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i) writeTask(out, sheet.tasks[i], i + 1);
  out << "</body>\n</html>\n";
}

}  // namespace quorvel::table
