#include "app/program.h"

#include "app/main_cycle.h"
#include "app/program_end.h"
#include "console/end_requested.h"
#include "entry/quit_requested.h"

namespace quorvel {

// The one place where the ends of a run are caught.
int runProgram(TextConsole& console, EntryText& entry) {
  try {
    runMainCycle(console, entry);
  } catch (const QuitRequested&) {
    return quitProgram(console);
  } catch (const EndRequested& end) {
    if (end.cause == EndRequested::Cause::quit) return quitProgram(console);
    return endProgram(console, LastPicture::kept);
  } catch (const RunTimeError& error) {
    return reportFailure(console, error);
  }
}

}  // namespace quorvel
