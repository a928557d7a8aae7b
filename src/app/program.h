#pragma once

#include <memory>
#include <string_view>

#include "console/text_console.h"
#include "entry/entry_text.h"
#include "pictures/screen_texts.h"

namespace quorvel {

// The whole run on a console that already exists: start-up, the main cycle and
// whichever of the three ends comes (quit, break or end of input, run-time
// error). Returns the exit status.
int runProgram(TextConsole& console, EntryText& entry);

// The entry's text storage, or nothing when the memory for it cannot be had.
std::unique_ptr<EntryText> entryStorage();

// The program on a platform: the entry's storage first, before the platform
// is touched (where it cannot be had, `sayTooBig` gives the student the one
// line that says so, and the program ends with status 0), then the platform's
// Session, whose ports() the run goes to.
template <typename Session>
int runProgramOn(void (*sayTooBig)(std::string_view line)) {
  const std::unique_ptr<EntryText> entry = entryStorage();
  if (!entry) {
    sayTooBig(screenText::programTooBig);
    return 0;
  }
  Session session;
  TextConsole console(session.ports());
  return runProgram(console, *entry);
}

}  // namespace quorvel
