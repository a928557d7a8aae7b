/*
 * Turns the picture's cells into console values and bounds the changed ones, so that a single
 * rectangle covers them.
 */
#include "platform/windows/console_cells.h"

#include <algorithm>

#include "platform/ansi/glyph_table.h"

namespace quorvel::windows {

const std::array<std::uint32_t, 16> pcColourTable = {
    0x000000, 0xAA0000, 0x00AA00, 0xAAAA00, 0x0000AA, 0xAA00AA, 0x0055AA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

std::uint16_t consoleAttribute(std::uint8_t cellAttribute) {
  // 0x9E, blinking yellow on blue, becomes 0x1E.
  return static_cast<std::uint16_t>(cellAttribute & 0x7F);
}

// Every glyph of code page 437 lies in the Basic Multilingual Plane.
char16_t consoleCharacter(std::uint8_t code) {
  return static_cast<char16_t>(unicodeOf(code));
}

std::optional<CellRectangle> changedRectangle(const CellMask& changed) {
  std::optional<CellRectangle> box;
  for (int i = 0; i < screenCells; ++i) {
    if (!changed[static_cast<std::size_t>(i)]) continue;
    const int row = i / screenColumns, column = i % screenColumns;
    // The first marked cell fixes top for good, as no later cell lies in a higher row. With 80
    // columns, cells 85 and 162 are (1, 5) and (2, 2), which gives top 1, left 2, bottom 2, right
    // 5.
    if (!box) box = CellRectangle{row, column, row, column};
    box->bottom = row;  // the cells come row by row
    box->left = std::min(box->left, column);
    box->right = std::max(box->right, column);
  }
  return box;
}

}  // namespace quorvel::windows
