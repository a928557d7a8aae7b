#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_ports.h"
#include "platform/ansi/colour_sgr.h"
#include "platform/ansi/glyph_table.h"
#include "pty_terminal.h"

namespace quorvel::ptytest {

// How a terminal announces its colours, and what the program makes of it.
struct ColourSetting {
  std::string_view name;
  std::string_view term;
  std::string_view colorTerm;  // empty: not set
  ColourMode mode;
};
const std::vector<ColourSetting>& colourSettings();
inline void PrintTo(const ColourSetting& setting, std::ostream* out) {
  *out << setting.name;
}
const ColourSetting& trueColourSetting();

// The environment of a run: the terminal's type and colours and a UTF-8 locale.
std::vector<std::string> environmentFor(const ColourSetting& setting,
                                        std::string_view locale = "C.UTF-8");

// The colour the terminal should hold for a PC colour (0-15).
CellColour expectedColour(ColourMode mode, int pcColour);

// The character the terminal should hold for a code in a glyph set.
char32_t expectedCharacter(GlyphSet glyphs, std::uint8_t code);

// What of a cell is compared: all of it, or what can be seen (a blank shows
// neither its foreground nor a blink).
enum class Compared { everything, visible };

// The first cells (up to a few) where the terminal differs from the console's
// cells, as text for a failure message; empty when every cell matches in
// character, both colours and blink.
std::string mismatches(const EmulatedTerminal& terminal, const CellGrid& cells, ColourMode mode,
                       GlyphSet glyphs = GlyphSet::utf8, Compared compared = Compared::everything);
inline std::string mismatches(const PtyTerminal& terminal, const CellGrid& cells, ColourMode mode) {
  return mismatches(terminal.screen(), cells, mode);
}

}  // namespace quorvel::ptytest
