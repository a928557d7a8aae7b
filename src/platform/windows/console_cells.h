#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console/console_ports.h"

namespace quorvel::windows {

// The PC text palette as the console's colour table holds it: COLORREF,
// 0x00BBGGRR. The console's colour indices are the PC's (blue 1, green 2,
// red 4, bright 8), so an attribute's colours need no reordering.
extern const std::array<std::uint32_t, 16> pcColourTable;

// The console attribute of a cell: its foreground and background. Bit 7,
// the PC's blink, has no console attribute (there bit 7 brightens the
// background): a blinking character is shown steadily.
std::uint16_t consoleAttribute(std::uint8_t cellAttribute);

// The cell's character as UTF-16 (code page 437's glyph; code 0 a blank).
char16_t consoleCharacter(std::uint8_t code);

// The smallest rectangle of the picture holding every marked cell, rows and
// columns from 0 and inclusive, as a console's SMALL_RECT; nothing when no
// cell is marked.
struct CellRectangle {
  int top = 0, left = 0, bottom = 0, right = 0;
  int rows() const { return bottom - top + 1; }
  int columns() const { return right - left + 1; }
  friend bool operator==(CellRectangle, CellRectangle) = default;
};
std::optional<CellRectangle> changedRectangle(const CellMask& changed);

}  // namespace quorvel::windows
