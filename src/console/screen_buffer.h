#pragma once

#include <cstdint>

#include "console/console_ports.h"

namespace quorvel {

// The cells with the cursor and the current attribute, and the moves of the
// writing rules: glyphs, blanks, new lines with the scroll, cursor steps.
// Rows 1 to 24 scroll; row 25 never does. Every cell written is marked until
// the marks are forgotten, so that the display is sent only those cells.
class ScreenBuffer {
 public:
  const CellGrid& cells() const { return cells_; }
  const CellMask& changed() const { return changed_; }
  CursorPosition cursor() const { return cursor_; }
  std::uint8_t attribute() const { return attribute_; }

  void setAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  void moveTo(CursorPosition position) { cursor_ = position; }
  void forgetChanges() { changed_.reset(); }

  // Every cell a blank in the current attribute; cursor to row 1, column 1.
  void clear();
  // Stores the code at the cursor and moves on; from column 80 to the next line.
  void writeGlyph(int code);
  void writeBlanks(int count);
  // Column 1 of the next row; on row 24 or 25 the cursor ends on row 24 after a scroll.
  void newLine();
  // One cell in a direction; at the screen's edge the cursor stays put.
  void step(int rows, int columns);

 private:
  void scroll();

  CellGrid cells_{};
  CellMask changed_;
  CursorPosition cursor_;
  std::uint8_t attribute_ = 0x07;
};

}  // namespace quorvel
