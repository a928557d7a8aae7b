#pragma once

#include <array>
#include <string_view>

#include "console/character_codes.h"
#include "console/text.h"

// The PC keyboard's keys as the program reads them: a key with a character is
// that character; a key without one is code 0 and the key's scan code.
namespace quorvel {

// The key text of a key without a character: code 0, then the PC scan code.
inline Text scanKey(int scanCode) {
  return Text{'\0', static_cast<char>(scanCode)};
}

// A key press that no PC key stands for: code 0, scan code 0.
inline Text unknownKey() {
  return scanKey(0);
}

namespace pcKey {

// The scan codes of one key: alone (or with Shift where the PC gives the
// plain code), with Shift, with Ctrl, with Alt.
struct Scans {
  int plain, shift, ctrl, alt;
};

constexpr Scans cursorKey(int plain, int ctrl, int alt) {
  return {plain, plain, ctrl, alt};
}
constexpr Scans functionKey(int n) {  // F1-F10
  return {58 + n, 83 + n, 93 + n, 103 + n};
}

inline constexpr Scans up = cursorKey(72, 141, 152);
inline constexpr Scans down = cursorKey(80, 145, 160);
inline constexpr Scans right = cursorKey(77, 116, 157);
inline constexpr Scans left = cursorKey(75, 115, 155);
inline constexpr Scans home = cursorKey(71, 119, 151);
inline constexpr Scans end = cursorKey(79, 117, 159);
inline constexpr Scans pageUp = cursorKey(73, 132, 153);
inline constexpr Scans pageDown = cursorKey(81, 118, 161);
inline constexpr Scans insert = cursorKey(82, 146, 162);
inline constexpr Scans del = cursorKey(83, 147, 163);
inline constexpr Scans f11 = {133, 135, 137, 139};
inline constexpr Scans f12 = {134, 136, 138, 140};

inline constexpr int shiftTab = 15;
inline constexpr int ctrlAt = 3;  // Ctrl+@, the one Ctrl key with no control code

// Alt with a letter or a digit: the scan codes run along the keyboard's rows.
struct AltRow {
  std::string_view keys;
  int firstScan;
};
inline constexpr std::array<AltRow, 4> altRows = {{
    {"qwertyuiop", 16},
    {"asdfghjkl", 30},
    {"zxcvbnm", 44},
    {"123456789", 120},
}};

// Alt with the other keys that have a scan code for it, by their character.
struct AltKey {
  char character;
  int scan;
};
inline constexpr std::array<AltKey, 7> altOthers = {{
    {'0', 129},
    {'-', 130},
    {'=', 131},
    {static_cast<char>(keyCode::backspace), 14},
    {static_cast<char>(keyCode::enter), 28},
    {'\x1b', 1},  // Escape
    {'\t', 165},
}};

}  // namespace pcKey

}  // namespace quorvel
