#pragma once

#include "console/text_console.h"
#include "entry/entry_text.h"

namespace quorvel {

// Start-up (title, start prompt, frame, defaults) and then the endless cycle of
// compute, show and edit. Leaves only by an exception: EndRequested
// or RunTimeError.
[[noreturn]] void runMainCycle(TextConsole& console, EntryText& entry);

}  // namespace quorvel
