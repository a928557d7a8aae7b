#pragma once

#include <optional>
#include <string>

#include "console/console_ports.h"

namespace quorvel {

// Where the terminal's cursor is known to stand. After a glyph in column 80
// it stays in that column with a wrap pending, where terminals disagree on
// what a relative move does: only a carriage return or an absolute move is
// sure from there.
struct KnownCursor {
  CursorPosition at;
  bool wrapPending = false;
  friend bool operator==(KnownCursor, KnownCursor) = default;
};

// The shortest sequence that brings the cursor from `from` (nothing: not
// known) to `to`; empty when it stands there already. Only moves that never
// scroll, wrap or use tab stops.
void appendCursorMove(std::string& out, std::optional<KnownCursor> from, CursorPosition to);
// Its size, without making it.
std::size_t cursorMoveSize(std::optional<KnownCursor> from, CursorPosition to);

}  // namespace quorvel
