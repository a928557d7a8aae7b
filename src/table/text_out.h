#pragma once

#include <cstdio>
#include <string_view>

#include "console/text.h"

namespace quorvel::table {

// Text written piece by piece as a stream would write it (a number as "%g"),
// without the streams themselves, which the page would have to carry.
class TextOut {
 public:
  TextOut& operator<<(std::string_view piece) {
    text_ += piece;
    return *this;
  }
  TextOut& operator<<(char c) {
    text_ += c;
    return *this;
  }
  TextOut& operator<<(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", value);
    text_ += digits;
    return *this;
  }
  const Text& text() const { return text_; }

 private:
  Text text_;
};

}  // namespace quorvel::table
