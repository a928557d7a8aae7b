#pragma once

#include <string_view>

namespace quorvel::entryText {

// The only characters an entry can hold.
inline constexpr std::string_view allowedCharacters = "0123456789.+-";
// Marks the row being edited; the eraser blanks it when the entry is finished.
inline constexpr std::string_view marker = "=> ";
inline constexpr std::string_view markerEraser = "   ";

}  // namespace quorvel::entryText
