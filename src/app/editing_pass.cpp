#include "app/editing_pass.h"

#include "entry/entry_editor.h"
#include "entry/entry_rule.h"
#include "entry/entry_texts.h"
#include "model/rounding.h"
#include "pictures/main_screen_grid.h"

namespace quorvel {

Text readEntryAtRow(TextConsole& console, EntryText& entry, float row) {
  // The row is held as a binary32 number, as every number of the pass is, and
  // rounded half to even to the whole row the marker goes to.
  const int screenRow = roundHalfEven(Extended::binary32(row), Place::entryRow);
  console.locate(screenRow, mainGrid::markerColumn);
  console.printText(Text(entryText::marker));
  Text text = readEntry(console, entry);
  console.locate(screenRow, mainGrid::markerColumn);
  console.printText(Text(entryText::markerEraser));
  return text;
}

void editParameters(TextConsole& console, EntryText& entry, ParameterSet& parameters) {
  // Each row's screen row goes through binary32, as the pass's numbers do
  // (exact for 1 to 25: the cast loses nothing).
  for (const ParameterRow& row : parameterTable)
    enterValue(row, readEntryAtRow(console, entry, static_cast<float>(row.screenRow)), parameters);
}

}  // namespace quorvel
