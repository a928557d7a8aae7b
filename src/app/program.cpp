/*
 * Runs the main cycle and turns the exception that ends it into an exit status; a failed
 * allocation of the entry storage becomes a null pointer.
 */
#include "app/program.h"

#include <new>

#include "app/main_cycle.h"
#include "app/program_end.h"
#include "console/end_requested.h"

namespace quorvel {

// The one place where the ends of a run are caught.
int runProgram(TextConsole& console, EntryText& entry, Notebook* notebook) {
  try {
    // Never returns normally, so nothing has to follow the handlers.
    runMainCycle(console, entry, notebook);
  } catch (const EndRequested& end) {
    if (end.cause == EndRequested::Cause::quit) return quitProgram(console);
    return endProgram(console, LastPicture::kept);
  } catch (const RunTimeError& error) {
    return reportFailure(console, error);
  }
}

std::unique_ptr<EntryText> entryStorage() {
  try {
    return std::make_unique<EntryText>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace quorvel
