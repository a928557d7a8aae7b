#pragma once

#include <cstdint>
#include <optional>

// Code page 437, the PC's character set: what each code of a Text shows.
namespace quorvel {

// The Unicode character shown for a code page 437 code (code 0 as a blank).
char32_t unicodeOf(std::uint8_t code);

// The code page 437 code of a Unicode character, if it has one.
std::optional<std::uint8_t> codeOfUnicode(char32_t character);

}  // namespace quorvel
