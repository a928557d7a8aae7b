#pragma once

#include "console/text_console.h"
#include "entry/entry_text.h"
#include "model/parameter_set.h"

namespace quorvel {

// One entry at a screen row: the marker at column 25, the entry read from
// column 28, then the marker blanked. Returns the entry text.
Text readEntryAtRow(TextConsole& console, EntryText& entry, float row);

// One pass over the nine parameter rows. A nonzero entry v sets the field to
// default x v (blood volume: v), rounded to binary32; zero keeps the field.
void editParameters(TextConsole& console, EntryText& entry, ParameterSet& parameters);

}  // namespace quorvel
