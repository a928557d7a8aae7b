#pragma once

#include <functional>
#include <optional>

#include "console/console_ports.h"
#include "platform/ansi/frame_writer.h"
#include "platform/terminal/terminal_environment.h"
#include "platform/terminal/terminal_output.h"

namespace quorvel {

// The console's cells on a terminal window. While the window is smaller than
// 80 x 25 it shows only a notice of the size needed and the size there is,
// drawn again on every resize; the picture comes back whole once it fits.
class TerminalDisplay : public Display {
 public:
  // windowSize: the window's size now; nothing when unknown (it then fits).
  TerminalDisplay(TerminalOutput& output, FrameWriter writer,
                  std::function<std::optional<WindowSize>()> windowSize);

  void present(const CellGrid& cells, const CellMask& changed, NextWrite next) override;
  // The terminal as the picture leaves it (restoreSequence), modes as found.
  void restore(CursorPosition cursor, LastPicture picture) override;

  // Looks at what the signal handlers reported: after a resize or a stop the
  // whole picture (or the notice) is drawn again.
  void serviceSignals();
  bool restored() const { return restored_; }
  // Whether the notice stands in for the picture: keys typed now are refused.
  bool noticeShown() const { return noticeShown_; }

 private:
  bool fits() const;
  bool windowNeedsRedraw();
  void refresh();
  void send(const std::string& bytes);

  TerminalOutput& output_;
  FrameWriter writer_;
  std::function<std::optional<WindowSize>()> windowSize_;
  std::optional<WindowSize> window_;
  bool noticeShown_ = false;
  bool restored_ = false;
};

}  // namespace quorvel
