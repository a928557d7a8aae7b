/*
 * Computes the numbers shown for the parameters and results and writes them in their two columns.
 * Table rows drive both: each names its screen row, the field to read and how to cut it.
 * shownParameter or shownResult works out the number, and printPadded writes it and blanks what a
 * longer earlier value left behind.
 */
#include "pictures/values_display.h"

#include <algorithm>

#include "model/rounding.h"
#include "pictures/main_screen_grid.h"
#include "pictures/number_format.h"
#include "pictures/screen_texts.h"

namespace quorvel {
namespace {

Extended hundredths(Extended cutRatio) {
  return cutRatio.dividedBy(Extended::whole(100), Place::parameterHundredths);
}

void printPadded(TextConsole& console, int row, int column, Extended value) {
  console.locate(row, column);
  printNumber(console, value);
  // The number's length varies, so the cursor has to be read after printing it.
  const int width = blankPadWidth(console.cursor(), row);
  if (width > 0)
    console.printText(Text(screenText::blankPad.substr(0, static_cast<std::size_t>(width))));
}

}  // namespace

void printNumber(TextConsole& console, Extended value) {
  console.printText(formatNumber(value));
}

Extended shownResult(const ResultRow& row, const CirculationState& state) {
  Extended value = Extended::binary32(state.*row.field);
  if (row.addend != nullptr) value = value + Extended::binary32(state.*row.addend);
  if (row.shown == ResultShown::whole) return floorOf(value);
  // Adding 0.5 before the floor rounds to the nearest tenth: 4.26 becomes 43.1, then 43, then 4.3.
  return floorOf(value * Extended::whole(10) + Extended::binary64(0.5))
      .dividedBy(Extended::whole(10), Place::resultTenths);
}

Extended shownParameter(const ParameterRow& row, const ParameterSet& parameters) {
  const Extended value = Extended::binary32(parameters.*row.field);
  if (row.shown == ShownValue::value) return value;
  const Extended ratio =
      (value * Extended::whole(100)).dividedBy(row.normal, Place::parameterRatio);
  // With value 3 and normal 7 the ratio is 42.86: rounded it shows 0.43, cut it shows 0.42.
  if (row.shown == ShownValue::roundedRatio)
    return hundredths(floorOf(ratio + Extended::binary64(0.5)));
  return hundredths(floorOf(ratio));
}

void showParameters(TextConsole& console, const ParameterSet& parameters) {
  for (const ParameterRow& row : parameterTable)
    printPadded(console, row.screenRow, mainGrid::parameterValueColumn,
                shownParameter(row, parameters));
}

void showVariables(TextConsole& console, const CirculationState& state) {
  for (const ResultRow& row : resultTable)
    printPadded(console, row.screenRow, mainGrid::resultValueColumn, shownResult(row, state));
}

int blankPadWidth(CursorPosition after, int row) {
  if (after.row != row) return 0;
  const int padLength = static_cast<int>(screenText::blankPad.size());
  // The + 1 counts the cursor's own column: at column 76 of 80, 5 blanks fit.
  return std::min(padLength, screenColumns - after.column + 1);
}

}  // namespace quorvel
