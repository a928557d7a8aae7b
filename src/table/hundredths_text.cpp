#include "table/hundredths_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quorvel::table {
namespace {

// Beyond this the hundredths of the value do not fit in 64 bits.
constexpr double largestShort = 0x1p53;
constexpr int significandBits = 53;
// A value below 2^-61 of its significand's unit is far below a half hundredth.
constexpr int widestShift = 61;

// The value's magnitude in hundredths, rounded half to even.
std::uint64_t roundedHundredths(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  // magnitude = significand / 2^shift exactly, with shift >= 0 below 2^53.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, significandBits));
  const int shift = significandBits - exponent;
  const std::uint64_t hundredths = significand * 100;  // below 2^60
  if (shift == 0) return hundredths;
  if (shift >= widestShift) return 0;
  std::uint64_t rounded = hundredths >> shift;
  const std::uint64_t rest = hundredths - (rounded << shift);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (rounded & 1U) != 0)) ++rounded;
  return rounded;
}

}  // namespace

Text hundredthsText(double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < largestShort)) {
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
  const std::uint64_t hundredths = roundedHundredths(magnitude);
  Text text = std::signbit(value) ? "-" : "";
  text += std::to_string(hundredths / 100);
  text += '.';
  text += static_cast<char>('0' + hundredths % 100 / 10);
  text += static_cast<char>('0' + hundredths % 10);
  return text;
}

}  // namespace quorvel::table
