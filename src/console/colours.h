#pragma once

// The indices of the standard PC text palette that the screens use.
namespace quorvel::colour {

inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int lightGrey = 7;
inline constexpr int lightCyan = 11;
inline constexpr int yellow = 14;
inline constexpr int white = 15;

}  // namespace quorvel::colour
