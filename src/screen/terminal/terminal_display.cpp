#include "screen/terminal/terminal_display.h"

#include <string_view>

#include "screen/ansi/escape_sequences.h"
#include "screen/terminal/terminal_restore.h"
#include "screen/terminal/terminal_state.h"

namespace quorvel {

namespace {

constexpr std::string_view windowTooSmallNotice = "Please make this window at least 80 x 25.";

}  // namespace

TerminalDisplay::TerminalDisplay(TerminalOutput& output, FrameWriter writer,
                                 std::function<bool()> windowFits)
    : output_(output), writer_(writer), windowFits_(std::move(windowFits)), fits_(windowFits_()) {}

// A repaint that a signal asked for takes in the new cells, so that bringing
// the terminal up to date is still one write.
// The first picture is drawn as a repaint is, on a window erased to the
// terminal's own colours: nothing from before the run stays beside or below it.
void TerminalDisplay::present(const CellGrid& cells, const CellMask& changed) {
  const bool redraw = windowNeedsRedraw();
  const bool firstPicture = !writer_.hasPicture();
  const std::string frame = writer_.update(cells, changed);
  if (redraw || (!fits_ && !noticeShown_) || (firstPicture && writer_.hasPicture()))
    refresh();
  else if (fits_ && !frame.empty())
    output_.send(frame);
}

// Where the terminal's cursor goes is decided by the picture, not by the
// console's cursor.
void TerminalDisplay::restore(CursorPosition, LastPicture picture) {
  if (restored_) return;
  restored_ = true;
  output_.send(restoreSequence(picture));
  terminalState::giveBack();
}

void TerminalDisplay::serviceSignals() {
  if (windowNeedsRedraw()) refresh();
}

// After a stop the terminal is taken back first: raw mode again.
bool TerminalDisplay::windowNeedsRedraw() {
  if (restored_) return false;
  const bool continued = terminalState::takeContinue();
  if (continued) terminalState::reapplyRawMode();
  return terminalState::takeResize() || continued;
}

// The window is erased only for a picture (or over the notice): before the
// first drawing it keeps what it had.
void TerminalDisplay::refresh() {
  fits_ = windowFits_();
  std::string out(escape::hideCursor);
  if (!fits_ || noticeShown_ || writer_.hasPicture()) {
    out += escape::resetColours;
    out += escape::eraseWindow;
    out += fits_ ? writer_.repaint() : escape::cursorTo(1, 1) + std::string(windowTooSmallNotice);
  }
  noticeShown_ = !fits_;
  output_.send(out);
}

}  // namespace quorvel
