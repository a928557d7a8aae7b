#include "platform/terminal/terminal_display.h"

#include <string_view>

#include "console/size_notice.h"
#include "platform/ansi/escape_sequences.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/terminal/terminal_state.h"

namespace quorvel {

namespace {

// The notice's lines, each from the start of a row of its own.
std::string noticeFor(WindowSize window) {
  std::string out;
  int row = 0;
  for (const std::string& line : sizeNoticeLines(window.rows, window.columns))
    out += escape::cursorTo(++row, 1) + line;
  return out;
}

}  // namespace

TerminalDisplay::TerminalDisplay(TerminalOutput& output, FrameWriter writer,
                                 std::function<std::optional<WindowSize>()> windowSize)
    : output_(output), writer_(writer), windowSize_(std::move(windowSize)), window_(windowSize_()) {
  writer_.setWindowIsPicture(window_ == WindowSize{screenRows, screenColumns});
}

// A repaint that a signal asked for takes in the new cells, so that bringing
// the terminal up to date is still one write.
// The first picture is drawn as a repaint is, on a window erased to the
// terminal's own colours: nothing from before the run stays beside or below it.
void TerminalDisplay::present(const CellGrid& cells, const CellMask& changed, NextWrite next) {
  const bool redraw = windowNeedsRedraw();
  const bool firstPicture = !writer_.hasPicture();
  const std::string frame = writer_.update(cells, changed, next);
  if (redraw || (!fits() && !noticeShown_) || (firstPicture && writer_.hasPicture()))
    refresh();
  else if (fits() && !frame.empty())
    send(frame);
}

// Where the terminal's cursor goes is decided by the picture, not by the
// console's cursor.
void TerminalDisplay::restore(CursorPosition, LastPicture picture) {
  if (restored_) return;
  restored_ = true;
  writer_.forgetTerminalState();
  terminalState::giveBack();
  output_.sendWithinBound(
      restoreSequence(picture, terminalState::windowToGiveBack(), output_.mayBeInsideSequence()));
}

void TerminalDisplay::serviceSignals() {
  if (windowNeedsRedraw()) refresh();
}

bool TerminalDisplay::fits() const {
  return holdsPicture(window_);
}

// After a stop the terminal is taken back first: raw mode again.
bool TerminalDisplay::windowNeedsRedraw() {
  if (restored_) return false;
  const bool continued = terminalState::takeContinue();
  if (continued) terminalState::reapplyRawMode();
  return terminalState::takeResize() || continued;
}

// The window is erased only for a picture (or over the notice): before the
// first drawing it keeps what it had. The notice says the size of the moment.
void TerminalDisplay::refresh() {
  window_ = windowSize_();
  writer_.setWindowIsPicture(window_ == WindowSize{screenRows, screenColumns});
  std::string out(escape::hideCursor);
  if (fits() && (noticeShown_ || writer_.hasPicture()))
    out += writer_.repaint();
  else if (!fits())
    out +=
        std::string(escape::resetColours) + std::string(escape::eraseWindow) + noticeFor(*window_);
  if (!fits()) writer_.forgetTerminalState();
  noticeShown_ = !fits();
  send(out);
}

// What a write cut short left on the terminal is not known.
void TerminalDisplay::send(const std::string& bytes) {
  if (!output_.send(bytes)) writer_.writeCutShort(output_.mayBeInsideSequence());
}

}  // namespace quorvel
