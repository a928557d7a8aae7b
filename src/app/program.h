#pragma once

#include "console/text_console.h"
#include "entry/entry_text.h"

namespace quorvel {

// The whole run on a console that already exists: start-up, the main cycle and
// whichever of the three ends comes (quit, break or end of input, run-time
// error). Returns the exit status.
int runProgram(TextConsole& console, EntryText& entry);

}  // namespace quorvel
