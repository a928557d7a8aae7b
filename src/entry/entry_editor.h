#pragma once

#include "console/text_console.h"
#include "entry/entry_text.h"

namespace quorvel {

// The code of the first character of the next key press (0 for a key without a
// character); the key is consumed and nothing is echoed.
int readKey(TextConsole& console);

// Reads one entry at the cursor: allowed characters are echoed and kept,
// Backspace drops the last one and echoes the glyph of code 8, other keys ring
// the bell, ENTER returns the text. `*` ends the run as a quit (EndRequested).
Text readEntry(TextConsole& console, EntryText& entry);

}  // namespace quorvel
