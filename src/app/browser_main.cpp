// The browser edition's wiring: the same program on the page's terminal view.
#include <memory>
#include <new>

#include "app/program.h"
#include "entry/entry_text.h"
#include "screen/browser/browser_session.h"
#include "screen/browser/page_bridge.h"
#include "screen/screen_texts.h"
#include "screen/text_console.h"

// Takes the entry's storage before the session exists, so that a failed allocation can still be
// told to the page and ended with status 0; otherwise the session's three ports serve one console
// until runProgram returns.
int main() {
  std::unique_ptr<quorvel::EntryText> entry;
  try {
    entry = std::make_unique<quorvel::EntryText>();
  } catch (const std::bad_alloc&) {
    quorvel::page::write(quorvel::screenText::programTooBig);
    quorvel::page::ended();
    return 0;
  }
  quorvel::BrowserSession session;
  quorvel::TextConsole console(session.display(), session.keyboard(), session.speaker());
  return quorvel::runProgram(console, *entry);
}
