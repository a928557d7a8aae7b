/*
 * Edits the parameters in table order, with one entry text shared by all rows; each value goes to
 * enterValue before the next row is read.
 */
#include "entry/editing_pass.h"

#include "entry/entry_editor.h"
#include "entry/entry_rule.h"
#include "entry/entry_texts.h"
#include "model/rounding.h"
#include "pictures/main_screen_grid.h"

namespace quorvel {

Text editValue(TextConsole& console, EntryText& entry, float row) {
  const int screenRow = roundHalfEven(Extended::binary32(row), Place::entryRow);
  console.locate(screenRow, mainGrid::markerColumn);
  console.printText(Text(entryText::marker));
  Text text = readEntry(console, entry);
  // Printing the marker moved the cursor, so its column is set again; an exception from readEntry
  // leaves the marker on the screen.
  console.locate(screenRow, mainGrid::markerColumn);
  console.printText(Text(entryText::markerEraser));
  return text;
}

void editParameters(TextConsole& console, EntryText& entry, ParameterSet& parameters) {
  for (const ParameterRow& row : parameterTable)
    enterValue(row, editValue(console, entry, static_cast<float>(row.screenRow)), parameters);
}

}  // namespace quorvel
