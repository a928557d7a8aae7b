#include "platform/browser/browser_display.h"

#include <string>

#include "platform/ansi/escape_sequences.h"
#include "platform/browser/page_bridge.h"

namespace quorvel {

BrowserDisplay::BrowserDisplay() : writer_(ColourMode::trueColour, GlyphSet::utf8) {
  page::write(escape::hideCursor);
}

void BrowserDisplay::present(const CellGrid& cells, const CellMask& changed, NextWrite next) {
  const std::string frame = writer_.update(cells, changed, next);
  if (!frame.empty()) page::write(frame);
}

// The cursor stays hidden: the page says below the view that the program has
// ended, and a cursor would invite typing into a run that is over.
void BrowserDisplay::restore(CursorPosition, LastPicture) {
  if (restored_) return;
  restored_ = true;
  page::ended();
}

}  // namespace quorvel
