#pragma once

#include <string>

namespace quorvel {

// A text of 8-bit character codes (code page 437), one char per code.
using Text = std::string;

// The code of a character of a Text, 0 to 255.
inline int codeOf(char c) {
  return static_cast<unsigned char>(c);
}

}  // namespace quorvel
