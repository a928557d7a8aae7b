#include "entry/editing_pass.h"

#include "entry/entry_editor.h"
#include "entry/entry_texts.h"
#include "entry/numeric_value.h"
#include "model/rounding.h"
#include "screen/main_screen_grid.h"

namespace quorvel {

Text editValue(TextConsole& console, EntryText& entry, float row) {
  const int screenRow = roundHalfEven(Extended::binary32(row), Place::entryRow);
  console.locate(screenRow, mainGrid::markerColumn);
  console.printText(Text(entryText::marker));
  Text text = readEntry(console, entry);
  console.locate(screenRow, mainGrid::markerColumn);
  console.printText(Text(entryText::markerEraser));
  return text;
}

void editParameters(TextConsole& console, EntryText& entry, ParameterSet& parameters) {
  for (const ParameterRow& row : parameterTable) {
    const Extended value =
        numericValue(editValue(console, entry, static_cast<float>(row.screenRow)));
    if (value == Extended{}) continue;
    const Extended stored = row.scale == Scale::ratio ? row.normal * value : value;
    parameters.*row.field = stored.toBinary32(Place::storeEntry);
  }
}

}  // namespace quorvel
