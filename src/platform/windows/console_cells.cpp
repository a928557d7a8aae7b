/*
 * Converts the PC's palette, attributes and character codes to the console's forms and finds the
 * box around changed cells, without calling the console itself.
 */
#include "platform/windows/console_cells.h"

#include <algorithm>

#include "console/code_page_437.h"
#include "console/colours.h"

namespace quorvel::windows {

const std::array<std::uint32_t, 16> pcColourTable = [] {
  std::array<std::uint32_t, 16> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const colour::Rgb rgb = colour::pcPalette[i];
    // Red 0xAA, green 0x55 and blue 0 give 0x000055AA.
    table[i] = static_cast<std::uint32_t>(rgb.blue << 16 | rgb.green << 8 | rgb.red);
  }
  return table;
}();

std::uint16_t consoleAttribute(std::uint8_t cellAttribute) {
  // 0x9E becomes 0x1E: the colours stay, the blink goes.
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
    // The first marked cell fixes the top for good.
    if (!box) box = CellRectangle{row, column, row, column};
    box->bottom = row;  // the cells come row by row
    // A later row may reach further left: at 80 columns, cells 85 and 162 give rows 1 to 2,
    // columns 2 to 5.
    box->left = std::min(box->left, column);
    box->right = std::max(box->right, column);
  }
  return box;
}

}  // namespace quorvel::windows
