/*
 * Turns PC attribute bytes into SGR sequences for one colour mode. The constructor makes the
 * parameter text of each foreground and background colour once, and the append methods only join
 * those texts. The lengths are stored beside them, so that sizes can be counted without making a
 * sequence; whatever an append method writes must therefore match sgrSize and changeSize byte for
 * byte.
 */
#include "platform/ansi/colour_sgr.h"

#include <array>
#include <string_view>

#include "console/colours.h"

namespace quorvel {

namespace {

using colour::pcPalette;
using colour::Rgb;

// The PC orders its colours blue-green-red, SGR red-green-blue.
constexpr std::array<int, 8> sgrOrder = {0, 4, 2, 6, 1, 5, 3, 7};

// The steps are uneven (95, then 40 each), so the nearest colour is searched for, not computed by
// rounding.
constexpr std::array<int, 6> cubeLevels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
constexpr int cubeStart = 16;
constexpr int greyStart = 232;
constexpr int greyCount = 24;

// Takes 16 to 255 only. Index 110 is cube entry 94, whose digits in base 6 are 2, 3, 4: 87 AF D7
// in hex. The greys run from 8 (232) to 238 (255).
constexpr Rgb fixedColour(int index) {
  if (index >= greyStart) {
    const int level = 8 + 10 * (index - greyStart);
    return {level, level, level};
  }
  const int cube = index - cubeStart;
  return {cubeLevels[static_cast<std::size_t>(cube / 36)],
          cubeLevels[static_cast<std::size_t>(cube / 6 % 6)],
          cubeLevels[static_cast<std::size_t>(cube % 6)]};
}

// No root is taken, since only the order of distances counts.
constexpr int squaredDistance(Rgb a, Rgb b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// role: 3 for the foreground, 4 for the background (the SGR digit of 38/48, 30/40).
std::string colourParameters(ColourMode mode, int pcColour, int role) {
  const std::string prefix = std::to_string(role) + "8;";
  switch (mode) {
    case ColourMode::trueColour: {
      const Rgb rgb = pcPalette[static_cast<std::size_t>(pcColour)];
      return prefix + "2;" + std::to_string(rgb.red) + ";" + std::to_string(rgb.green) + ";" +
             std::to_string(rgb.blue);
    }
    case ColourMode::fixed256:
      return prefix + "5;" + std::to_string(nearestFixedColour(pcColour));
    case ColourMode::sixteen:
      break;
  }
  // Bright colours have a base of their own, and the low three bits pick the hue: foreground 12
  // gives 90 + sgrOrder[4] = 91, background 1 gives 40 + 4 = 44.
  const int base = pcColour >= 8 ? (role == 3 ? 90 : 100) : role * 10;
  return std::to_string(base + sgrOrder[static_cast<std::size_t>(pcColour & 7)]);
}

int foregroundOf(std::uint8_t attribute) {
  return attribute & 0x0F;
}
// The mask keeps the blink bit out of the colour: 0x9E is foreground 14 on background 1, blinking.
int backgroundOf(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}
bool blinks(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}

}  // namespace

int nearestFixedColour(int pcColour) {
  // Searched once, on the first call, for all 16 colours; later calls only look up.
  static const std::array<int, 16> nearest = [] {
    std::array<int, 16> found{};
    for (std::size_t colour = 0; colour < found.size(); ++colour) {
      const Rgb target = pcPalette[colour];
      int best = cubeStart;
      for (int index = cubeStart; index < greyStart + greyCount; ++index)
        if (squaredDistance(fixedColour(index), target) <
            squaredDistance(fixedColour(best), target))
          best = index;
      found[colour] = best;
    }
    return found;
  }();
  return nearest[static_cast<std::size_t>(pcColour)];
}

ColourSequences::ColourSequences(ColourMode mode) {
  for (std::size_t colour = 0; colour < foreground_.size(); ++colour) {
    foreground_[colour] = colourParameters(mode, static_cast<int>(colour), 3);
    // A byte holds the length: the longest parameter, such as 38;2;255;255;255, has 16 characters.
    foregroundSize_[colour] = static_cast<std::uint8_t>(foreground_[colour].size());
  }
  for (std::size_t colour = 0; colour < background_.size(); ++colour) {
    background_[colour] = colourParameters(mode, static_cast<int>(colour), 4);
    backgroundSize_[colour] = static_cast<std::uint8_t>(background_[colour].size());
  }
}

void ColourSequences::appendSgr(std::string& out, std::uint8_t attribute) const {
  // The leading 0 also ends a blink left on, so no 25 is needed here.
  out += "\x1b[0;";
  out += foreground_[static_cast<std::size_t>(foregroundOf(attribute))];
  out += ';';
  out += background_[static_cast<std::size_t>(backgroundOf(attribute))];
  if (blinks(attribute)) out += ";5";
  out += 'm';
}

void ColourSequences::appendChange(std::string& out, std::uint8_t from, std::uint8_t to) const {
  // Needed for more than brevity: with nothing to add, the code below would write ESC m without
  // its '['.
  if (from == to) return;
  // The first parameter brings the '[' and later ones a ';', whichever of the three comes first.
  // From 0x1E to 0x9E only the blink differs, which gives ESC [ 5 m, 4 bytes.
  char separator = '[';
  const auto add = [&](std::string_view parameter) {
    out += separator;
    out += parameter;
    separator = ';';
  };
  out += '\x1b';
  if (foregroundOf(from) != foregroundOf(to))
    add(foreground_[static_cast<std::size_t>(foregroundOf(to))]);
  if (backgroundOf(from) != backgroundOf(to))
    add(background_[static_cast<std::size_t>(backgroundOf(to))]);
  if (blinks(from) != blinks(to)) add(blinks(to) ? "5" : "25");
  out += 'm';
}

}  // namespace quorvel
