#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "console/console_ports.h"
#include "platform/ansi/frame_writer.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_choice.h"

namespace quorvel::windows {

// The console's cells on a Windows console, by either output path. While the
// console's window is smaller than 80 x 25 it shows only the size notice,
// drawn again on every resize; the picture comes back whole once it fits.
class WindowsDisplay : public Display {
 public:
  WindowsDisplay(HANDLE output, OutputPath path);

  void present(const CellGrid& cells, const CellMask& changed, NextWrite next) override;
  // The picture kept with the cursor below it, or erased in the console's
  // colours with the cursor at the top; then the console as found.
  void restore(CursorPosition cursor, LastPicture picture) override;

  // The console reported a new size of its buffer.
  void resized();
  bool noticeShown() const { return noticeShown_; }
  bool restored() const { return restored_; }

 private:
  struct Window {
    COORD origin{};  // the buffer cell shown at the window's top left
    int rows = 0, columns = 0;
  };
  Window windowNow() const;
  bool fits() const { return window_.rows >= screenRows && window_.columns >= screenColumns; }
  void showNotice();
  void repaint();
  void eraseWindow();
  void writeCells(const CellMask& cells);
  void send(const std::string& bytes);

  HANDLE output_;
  OutputPath path_;
  FrameWriter writer_;
  Window window_;
  CellGrid shown_{};
  CellMask known_;  // cells presented at least once: the others are never drawn
  bool noticeShown_ = false;
  bool restored_ = false;
};

}  // namespace quorvel::windows
