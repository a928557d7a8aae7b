/*
 * Works out what an emulated terminal should show for a grid of PC text cells and describes where
 * it differs. A colour setting pairs the environment a program is started with and the colour mode
 * expected of it, so a run and its comparison must use the same one. mismatches walks the grid row
 * by row, turns each code and attribute into a character, two colours and a blink, and holds them
 * against the terminal's cell.
 */
#include "screen_match.h"

#include <array>
#include <sstream>

#include "console/code_page_437.h"
#include "platform/ansi/glyph_table.h"

namespace quorvel::ptytest {

namespace {

// The standard PC text palette, as exact colours. Written out here on its own
// rather than taken from the terminal layer, so that a wrong entry there shows.
constexpr std::array<std::array<int, 3>, 16> pcPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// PC colour order is blue-green-red; the terminal's 16 are red-green-blue.
constexpr std::array<int, 8> terminalOrder = {0, 4, 2, 6, 1, 5, 3, 7};
// Keeps the message short when a whole screen is wrong.
constexpr int maxReported = 5;

}  // namespace

const std::vector<ColourSetting>& colourSettings() {
  // Built on first use and kept, so references to its entries stay valid. The true-colour entry
  // must remain first, as trueColourSetting returns the front.
  static const std::vector<ColourSetting> settings = {
      {"TrueColour", "xterm-256color", "truecolor", ColourMode::trueColour},
      {"Colours256", "xterm-256color", "", ColourMode::fixed256},
      {"Colours16", "xterm", "", ColourMode::sixteen},
  };
  return settings;
}

const ColourSetting& trueColourSetting() {
  return colourSettings().front();
}

std::vector<std::string> environmentFor(const ColourSetting& setting, std::string_view locale) {
  std::vector<std::string> environment = {"TERM=" + std::string(setting.term),
                                          "LC_ALL=" + std::string(locale), "PATH=/usr/bin:/bin"};
  // An empty value leaves the variable out altogether instead of setting it to nothing.
  if (!setting.colorTerm.empty())
    environment.push_back("COLORTERM=" + std::string(setting.colorTerm));
  return environment;
}

CellColour expectedColour(ColourMode mode, int pcColour) {
  switch (mode) {
    case ColourMode::trueColour: {
      // The colour is used as an index unchecked, so it must lie within 0-15.
      const auto& rgb = pcPalette[static_cast<std::size_t>(pcColour)];
      return CellColour::rgb(rgb[0], rgb[1], rgb[2]);
    }
    case ColourMode::fixed256:
      return CellColour::indexed(nearestFixedColour(pcColour));
    case ColourMode::sixteen:
      break;
  }
  // The low three bits are reordered and the bright bit is added back: PC colour 1 (blue) becomes
  // 4, and 9 (bright blue) becomes 4 + 8 = 12.
  return CellColour::indexed(terminalOrder[static_cast<std::size_t>(pcColour & 7)] +
                             (pcColour & 8));
}

// Where the locale is not UTF-8 the line-drawing set's 'q' shows the line.
char32_t expectedCharacter(GlyphSet glyphs, std::uint8_t code) {
  if (glyphs == GlyphSet::utf8) return unicodeOf(code);
  if (usesLineDrawing(glyphs, code)) return U'\u2500';
  // Through unsigned char, since a byte from 0x80 up could otherwise be negative and turn into a
  // huge character value.
  return static_cast<unsigned char>(glyphBytes(glyphs, code).front());
}

std::string mismatches(const EmulatedTerminal& terminal, const CellGrid& cells, ColourMode mode,
                       GlyphSet glyphs, Compared compared) {
  std::ostringstream report;
  int reported = 0;
  // Both loops test the count, so the fifth difference ends the whole walk and not just its row.
  for (int row = 1; row <= screenRows && reported < maxReported; ++row) {
    for (int column = 1; column <= screenColumns && reported < maxReported; ++column) {
      const Cell want = cells[cellIndex(row, column)];
      const TerminalCell got = terminal.cell(row, column);
      const char32_t character = expectedCharacter(glyphs, want.code);
      // Attribute 0x9F, for example, gives foreground 15, background 1 and blink: the top bit is
      // the blink, so the background has only three bits.
      const CellColour foreground = expectedColour(mode, want.attribute & 0x0F);
      const CellColour background = expectedColour(mode, (want.attribute >> 4) & 0x07);
      const bool blink = (want.attribute & 0x80) != 0;
      // A blank shows just its background, so in a visible comparison its foreground and blink may
      // differ.
      const bool unseen = compared == Compared::visible && character == U' ';
      if (got.character == character && got.background == background &&
          (unseen || (got.foreground == foreground && got.blink == blink)))
        continue;
      ++reported;
      // The braces make the code print as a number, where a byte would print as a character. The
      // switch back to decimal matters, as it would otherwise stay hexadecimal for the next row
      // and column.
      report << "row " << row << " column " << column << ": wanted code " << int{want.code} << " U+"
             << std::hex << static_cast<unsigned>(character) << " got U+"
             << static_cast<unsigned>(got.character) << std::dec << ", wanted " << foreground
             << " on " << background << (blink ? " blinking" : "") << " got " << got.foreground
             << " on " << got.background << (got.blink ? " blinking" : "") << "\n";
    }
  }
  return report.str();
}

}  // namespace quorvel::ptytest
