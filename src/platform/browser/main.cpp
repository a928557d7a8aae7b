// The browser edition's wiring: the same program on the page's terminal view.
#include <memory>
#include <new>

#include "app/program.h"
#include "console/text_console.h"
#include "entry/entry_text.h"
#include "pictures/screen_texts.h"
#include "platform/browser/browser_session.h"
#include "platform/browser/page_bridge.h"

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
