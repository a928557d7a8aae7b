#pragma once

#include <functional>

#include "screen/ansi/frame_writer.h"
#include "screen/console_ports.h"
#include "screen/terminal/terminal_output.h"

namespace quorvel {

// The console's cells on a terminal window. While the window is smaller than
// 80 x 25 it shows only a notice; the picture comes back whole once it fits.
class TerminalDisplay : public Display {
 public:
  TerminalDisplay(TerminalOutput& output, FrameWriter writer, std::function<bool()> windowFits);

  void present(const CellGrid& cells, const CellMask& changed) override;
  // The terminal as the picture leaves it (restoreSequence), modes as found.
  void restore(CursorPosition cursor, LastPicture picture) override;

  // Looks at what the signal handlers reported: after a resize or a stop the
  // whole picture (or the notice) is drawn again.
  void serviceSignals();
  bool restored() const { return restored_; }

 private:
  bool windowNeedsRedraw();
  void refresh();

  TerminalOutput& output_;
  FrameWriter writer_;
  std::function<bool()> windowFits_;
  bool fits_;
  bool noticeShown_ = false;
  bool restored_ = false;
};

}  // namespace quorvel
