#pragma once

#include "console/text_console.h"
#include "entry/entry_text.h"
#include "sheet/notebook.h"

namespace quorvel {

// Start-up (title, start prompt, frame, defaults) and then the endless cycle of
// compute, show and edit; each equilibrium shown, and a computation that
// fails, go into the notebook when there is one. Leaves only by an
// exception: EndRequested or RunTimeError.
[[noreturn]] void runMainCycle(TextConsole& console, EntryText& entry, Notebook* notebook);

}  // namespace quorvel
