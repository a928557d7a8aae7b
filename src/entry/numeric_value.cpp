#include "entry/numeric_value.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/powers_of_ten.h"

namespace quorvel {
namespace {

constexpr int maxDigits = largestWholePowerOfTen;

struct Digits {
  std::int64_t whole = 0;  // all digits read, as one number
  int count = 0;
  int fractionCount = 0;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a run of digits from `at` on, into `digits`; returns where it stopped.
// Past the maximum only the count goes on, which is enough to refuse the text.
std::size_t readDigits(std::string_view text, std::size_t at, Digits& digits) {
  for (; at < text.size() && isDigit(text[at]); ++at) {
    if (++digits.count <= maxDigits) digits.whole = digits.whole * 10 + (text[at] - '0');
  }
  return at;
}

}  // namespace

Extended numericValue(const Text& entry) {
  const std::string_view text = entry;
  std::size_t at = text.find_first_not_of(" \t\n");
  if (at == std::string_view::npos) return Extended{};
  const bool negative = text[at] == '-';
  if (negative || text[at] == '+') ++at;
  Digits digits;
  at = readDigits(text, at, digits);
  if (at < text.size() && text[at] == '.') {
    const int integerCount = digits.count;
    readDigits(text, at + 1, digits);
    digits.fractionCount = digits.count - integerCount;
  }
  if (digits.count == 0 || digits.count > maxDigits) return Extended{};
  const Extended value =
      Extended::whole(digits.whole)
          .dividedBy(Extended::whole(wholePowerOfTen(digits.fractionCount)), Place::entryValue);
  return negative ? -value : value;
}

}  // namespace quorvel
