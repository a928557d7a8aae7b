/*
 * Paints the fixed main screen from top to bottom, with each line ending in a newline that moves
 * the cursor to the next. No helper positions itself by row, so the order of calls in drawFrame is
 * what puts each label on the row its table names. Left and result labels come from parameterTable
 * and resultTable, and each drawing helper that needs a colour sets it first.
 */
#include "pictures/main_frame.h"

#include <algorithm>
#include <string_view>

#include "console/character_codes.h"
#include "console/colours.h"
#include "console/text_builders.h"
#include "model/parameter_set.h"
#include "pictures/main_screen_grid.h"
#include "pictures/result_rows.h"
#include "pictures/screen_texts.h"

namespace quorvel {
namespace {

constexpr int ruleLength = 65;
// With either 22-character section name between two such runs, a bar spans 22 + 22 + 22 = 66
// columns.
constexpr int barLineLength = 22;
constexpr int parametersHeadingColumn = 5;
constexpr int variablesHeadingColumn = 42;

// Each parameter and result of a circulation is drawn under that circulation's bar.
template <typename Table>
constexpr bool inTheirSections(const Table& table) {
  return std::all_of(table.begin(), table.end(), [](const auto& row) {
    return mainGrid::inSectionOf(row.circulation, row.screenRow);
  });
}
// Moving a table row across a bar stops the build: a pulmonary result on row 10 fails, since its
// section starts below row 11. Rows of Circulation::none pass anywhere.
static_assert(inTheirSections(parameterTable) && inTheirSections(resultTable));

void printLine(TextConsole& console, std::string_view text) {
  console.printText(Text(text));
  console.newLine();
}

void drawRule(TextConsole& console) {
  console.setColor(colour::magenta, colour::black);
  console.printText(repeatChar(ruleLength, horizontalLineGlyph));
  console.newLine();
}

void drawSectionBar(TextConsole& console, std::string_view name) {
  console.setColor(colour::white, colour::magenta);
  console.printText(repeatChar(barLineLength, horizontalLineGlyph));
  console.printText(Text(name));
  console.printText(repeatChar(barLineLength, horizontalLineGlyph));
  console.newLine();
}

void drawHeadings(TextConsole& console) {
  console.setColor(colour::white, colour::black);
  console.tabTo(parametersHeadingColumn);
  console.printText(Text(screenText::parametersHeading));
  console.tabTo(variablesHeadingColumn);
  printLine(console, screenText::variablesHeading);
}

// The heading of the contractility rows stands on the one label row that has no parameter.
std::string_view leftLabel(int row) {
  for (const ParameterRow& parameter : parameterTable)
    if (parameter.screenRow == row) return parameter.label;
  // Reached for any row absent from parameterTable, so a gap there would repeat this heading
  // rather than stay blank.
  return screenText::contractilityHeading;
}

// Rows first to last, each a left label and, where the row has a result, its label.
void drawLabelRows(TextConsole& console, int first, int last) {
  console.setColor(colour::white, colour::black);
  // The row number only selects labels; the cursor must already stand on first.
  for (int row = first; row <= last; ++row) {
    console.printText(Text(leftLabel(row)));
    for (const ResultRow& result : resultTable) {
      if (result.screenRow != row) continue;
      console.tabTo(mainGrid::resultLabelColumn);
      console.printText(Text(result.label));
    }
    console.newLine();
  }
}

}  // namespace

void drawFrame(TextConsole& console) {
  console.clearScreen();
  console.setColor(colour::white, colour::magenta);
  printLine(console, screenText::titleBar);
  drawHeadings(console);
  drawRule(console);
  // Title, headings and rule fill rows 1 to 3, so this starts on row 4 and ends on row 6, leaving
  // row 7 for the bar.
  drawLabelRows(console, mainGrid::contractilityHeadingRow, mainGrid::systemicBarRow - 1);
  drawSectionBar(console, screenText::systemicBar);
  drawLabelRows(console, mainGrid::systemicBarRow + 1, mainGrid::pulmonaryBarRow - 1);
  drawSectionBar(console, screenText::pulmonaryBar);
  drawLabelRows(console, mainGrid::pulmonaryBarRow + 1, mainGrid::lastLabelRow);
  drawRule(console);
  // Must follow drawRule, which leaves magenta set.
  console.setColor(colour::yellow, colour::black);
  printLine(console, screenText::enterHelp);
  printLine(console, screenText::keepHelp);
}

}  // namespace quorvel
