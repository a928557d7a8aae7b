#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ansi/colour_sgr.h"
#include "platform/ansi/cursor_moves.h"

namespace quorvel::testing {

// The escape layer's sequences as whole strings, to compare: the layer
// itself only ever adds them to a frame being made.

inline std::string colourSgr(ColourMode mode, std::uint8_t attribute) {
  std::string out;
  ColourSequences(mode).appendSgr(out, attribute);
  return out;
}

inline std::string colourChangeSgr(ColourMode mode, std::uint8_t from, std::uint8_t to) {
  std::string out;
  ColourSequences(mode).appendChange(out, from, to);
  return out;
}

inline std::string cursorMove(std::optional<KnownCursor> from, CursorPosition to) {
  std::string out;
  appendCursorMove(out, from, to);
  return out;
}

}  // namespace quorvel::testing
