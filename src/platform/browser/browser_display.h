#pragma once

#include "console/console_ports.h"
#include "platform/ansi/frame_writer.h"

namespace quorvel {

// The console's cells on the page's terminal view, which is always 80 x 25:
// the frame writer's bytes in exact colours and UTF-8 glyphs.
class BrowserDisplay : public Display {
 public:
  BrowserDisplay();

  void present(const CellGrid& cells, const CellMask& changed, NextWrite next) override;
  // The view keeps its last picture as the program left it (blank after a
  // quit); the page is told that the run is over.
  void restore(CursorPosition cursor, LastPicture picture) override;
  bool restored() const { return restored_; }

 private:
  FrameWriter writer_;
  bool restored_ = false;
};

}  // namespace quorvel
