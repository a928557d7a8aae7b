#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// What the terminal can be asked for: exact 24-bit colours, the fixed
// 256-colour cube and grey ramp, or only the 16 SGR colours.
enum class ColourMode { sixteen, fixed256, trueColour };

// The index among 16-255 of the xterm colour nearest the PC colour (0-15),
// nearest by squared distance in RGB, the lower index on a tie. Indices 0-15
// are left alone: they follow the user's theme.
int nearestFixedColour(int pcColour);

// The SGR sequences that draw cells of an attribute (bits 0-3 foreground,
// 4-6 background, 7 blink), added to `out`, from each colour's parameters
// made once for the mode: a frame changes colours hundreds of times.
class ColourSequences {
 public:
  explicit ColourSequences(ColourMode mode);
  // Resets the rendition first, then sets both colours explicitly, then SGR
  // 5 (blink) when bit 7 is set.
  void appendSgr(std::string& out, std::uint8_t attribute) const;
  // Turns a terminal drawing cells of `from` to drawing cells of `to`: only
  // the parameters that differ (SGR 25 ends the blink); nothing when they
  // are the same.
  void appendChange(std::string& out, std::uint8_t from, std::uint8_t to) const;
  // How many bytes those append: counted for every colour change of every
  // way a frame may be drawn, before one is.
  std::size_t sgrSize(std::uint8_t attribute) const {
    return 6 + foregroundSize_[attribute & 0x0F] + backgroundSize_[(attribute >> 4) & 0x07] +
           ((attribute & 0x80) != 0 ? 2 : 0);
  }
  // ESC, then each parameter after its '[' or ';', then 'm'.
  std::size_t changeSize(std::uint8_t from, std::uint8_t to) const {
    if (from == to) return 0;
    const unsigned differ = from ^ to;
    return 2 + ((differ & 0x0F) != 0 ? 1 + foregroundSize_[to & 0x0F] : 0) +
           ((differ & 0x70) != 0 ? 1 + backgroundSize_[(to >> 4) & 0x07] : 0) +
           ((differ & 0x80) != 0 ? ((to & 0x80) != 0 ? 2 : 3) : 0);
  }

 private:
  std::array<std::string, 16> foreground_;
  std::array<std::string, 8> background_;
  std::array<std::uint8_t, 16> foregroundSize_{};
  std::array<std::uint8_t, 8> backgroundSize_{};
};

}  // namespace quorvel
