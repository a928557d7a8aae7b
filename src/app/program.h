#pragma once

#include "entry/entry_text.h"
#include "screen/text_console.h"

namespace quorvel {

// The whole run on a console that already exists: start-up, the main cycle and
// whichever of the three ends comes (quit, break or end of input, run-time
// error). Returns the exit status.
int runProgram(TextConsole& console, EntryText& entry);

}  // namespace quorvel
