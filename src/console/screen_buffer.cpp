/*
 * Each write fills the cell under the cursor in the current attribute, marks it changed and moves
 * the cursor on. Past column 80 it goes through newLine, which scrolls from row 24 or 25. Moving
 * the cursor alone marks nothing.
 */
#include "console/screen_buffer.h"

#include <algorithm>
#include <cstddef>

namespace quorvel {
namespace {

constexpr int scrollingRows = 24;

}  // namespace

void ScreenBuffer::clear() {
  cells_.fill(Cell{32, attribute_});
  changed_.setRows(1, screenRows);
  cursor_ = {1, 1};
}

void ScreenBuffer::writeGlyph(int code) {
  const std::size_t index = cellIndex(cursor_.row, cursor_.column);
  cells_[index] = Cell{static_cast<std::uint8_t>(code), attribute_};
  changed_.set(index);
  if (cursor_.column == screenColumns)
    newLine();
  else
    ++cursor_.column;
}

void ScreenBuffer::writeBlanks(int count) {
  for (int i = 0; i < count; ++i) writeGlyph(32);
}

void ScreenBuffer::newLine() {
  cursor_.column = 1;
  if (cursor_.row < scrollingRows) {
    ++cursor_.row;
    return;
  }
  // A cursor on row 25 comes back to row 24, so a glyph written at row 25, column 80 scrolls the
  // rows above it.
  cursor_.row = scrollingRows;
  scroll();
}

void ScreenBuffer::step(int rows, int columns) {
  const CursorPosition next{cursor_.row + rows, cursor_.column + columns};
  if (next.row >= 1 && next.row <= screenRows && next.column >= 1 && next.column <= screenColumns)
    cursor_ = next;
}

void ScreenBuffer::scroll() {
  const auto first = cells_.begin();
  // The ranges overlap; a forward copy works because the destination begins before the source.
  std::copy(first + cellIndex(2, 1), first + cellIndex(scrollingRows + 1, 1), first);
  std::fill(first + cellIndex(scrollingRows, 1), first + cellIndex(scrollingRows + 1, 1),
            Cell{32, attribute_});
  changed_.setRows(1, scrollingRows);
}

}  // namespace quorvel
