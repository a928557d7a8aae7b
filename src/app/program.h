#pragma once

#include <memory>
#include <string_view>

#include "app/command_line.h"
#include "console/text_console.h"
#include "entry/entry_text.h"
#include "pictures/screen_texts.h"
#include "sheet/notebook.h"

namespace quorvel {

// The whole run on a console that already exists: start-up, the main cycle and
// whichever of the three ends comes (quit, break or end of input, run-time
// error), with each equilibrium noted in the notebook when there is one.
// Returns the exit status.
int runProgram(TextConsole& console, EntryText& entry, Notebook* notebook = nullptr);

// The entry's text storage, or nothing when the memory for it cannot be had.
std::unique_ptr<EntryText> entryStorage();

// The program on a platform: the entry's storage first, before the platform
// is touched (where it cannot be had, `sayTooBig` gives the student the one
// line that says so, and the program ends with status 0), then the platform's
// Session, whose ports() the run goes to.
template <typename Session>
int runProgramOn(void (*sayTooBig)(std::string_view line), Notebook* notebook = nullptr) {
  const std::unique_ptr<EntryText> entry = entryStorage();
  if (!entry) {
    sayTooBig(screenText::programTooBig);
    return 0;
  }
  Session session;
  TextConsole console(session.ports());
  return runProgram(console, *entry, notebook);
}

// The same with the notebook that the options ask for, in the platform's
// File (a NotebookFile made from its path that tells, by failure(), why it
// could not be opened or written). A file that cannot be opened is refused
// before the platform is touched; a record lost on the way is said once the
// run has ended and the platform has been given back.
template <typename Session, typename File>
int runProgramOn(void (*sayTooBig)(std::string_view line), const RunOptions& options) {
  if (!options.notebookPath) return runProgramOn<Session>(sayTooBig);
  const std::string& path = *options.notebookPath;
  File file(path);
  if (!file.isOpen()) return writeReply(notebookRefused(path, *file.failure()));
  Notebook notebook(file, options.decimalComma ? commaCsv : pointCsv);
  const int status = runProgramOn<Session>(sayTooBig, &notebook);
  if (file.failure()) return writeReply(notebookLost(path, *file.failure()));
  return status;
}

}  // namespace quorvel
