#pragma once

#include <array>

// The PC's 16 text colours: the indices that the screens use, and what each
// index looks like.
namespace quorvel::colour {

inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int lightGrey = 7;
inline constexpr int lightCyan = 11;
inline constexpr int yellow = 14;
inline constexpr int white = 15;

struct Rgb {
  int red, green, blue;
};

// The standard palette, by index: bit 0 blue, bit 1 green, bit 2 red, bit 3
// bright; 6 is brown, not dark yellow.
inline constexpr std::array<Rgb, 16> pcPalette = {{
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

}  // namespace quorvel::colour
