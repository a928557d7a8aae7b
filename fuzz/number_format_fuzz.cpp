// Any binary32 bit pattern (four bytes, little-endian) as a shown value. A
// finite value's text has the shape the screen expects: the sign column, a
// body of at most 16 significant digits in plain form from 0.1 up to below
// 10^16 and in exponent form ("E", a sign, three digits) otherwise, no zero
// left at the end of a fraction, one trailing blank, 3 to 24 characters. A
// whole number below 10^16 is written out exactly. The text reads back to the
// same binary32 value; in plain form its digits are exactly those the format
// defines, in exponent form within one unit of the last digit of the exact
// value. A value that is not finite has no text: error 6.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "model/run_time_error.h"
#include "screen/number_format.h"

namespace quorvel {
namespace {

using fuzz::check;

constexpr int shownDigits = 16;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t digitRun(std::string_view body, std::size_t at) {
  while (at < body.size() && isDigit(body[at])) ++at;
  return at;
}

bool plainForm(long double magnitude) {
  return magnitude >= 0.1L && magnitude < 1e16L;
}

// Digits, then at most one point with digits after it: no zero before the
// point's digits unless the body is "0", and the fraction trimmed.
void checkDigitsAndPoint(std::string_view digits) {
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  check(digitRun(whole, 0) == whole.size(), "the part before the point is digits");
  check(whole.empty() || whole[0] != '0' || digits == "0", "no leading zero");
  std::size_t significant = whole.size();
  if (point != std::string_view::npos) {
    const std::string_view fraction = digits.substr(point + 1);
    check(!fraction.empty() && digitRun(fraction, 0) == fraction.size(),
          "a point has digits after it");
    check(fraction.back() != '0', "the fraction ends in a digit other than zero");
    significant += fraction.size();
  }
  check(significant <= shownDigits, "at most 16 significant digits");
}

void checkExponentForm(std::string_view body, long double magnitude) {
  const std::size_t e = body.find('E');
  check(e != std::string_view::npos, "exponent form outside 0.1 to below 10^16");
  const std::string_view exponent = body.substr(e + 1);
  check(exponent.size() == 4 && exponent[0] == (magnitude < 1 ? '-' : '+') &&
            digitRun(exponent, 1) == 4,
        "the exponent part is its sign and three digits");
  const std::string_view mantissa = body.substr(0, e);
  check(!mantissa.empty() && mantissa[0] >= '1' && mantissa[0] <= '9',
        "exponent form starts with a digit other than zero");
  check(mantissa.size() == 1 || mantissa[1] == '.', "one digit before the point");
  checkDigitsAndPoint(mantissa);
}

void checkShape(const Text& text, float value) {
  check(text.size() >= 3 && text.size() <= 24, "3 to 24 characters");
  check(text[0] == (value < 0 ? '-' : ' '), "the sign column");
  check(text.back() == ' ', "one trailing blank");
  const std::string_view body = std::string_view(text).substr(1, text.size() - 2);
  check(body.find(' ') == std::string_view::npos, "no other blank");
  const long double magnitude = std::fabs(static_cast<long double>(value));
  if (value != 0 && !plainForm(magnitude)) {
    checkExponentForm(body, magnitude);
    return;
  }
  check(body.find('E') == std::string_view::npos, "plain form from 0.1 up to below 10^16");
  checkDigitsAndPoint(body);
  if (magnitude == std::floor(magnitude)) {
    check(body == std::to_string(static_cast<std::uint64_t>(magnitude)),
          "a whole number is written out exactly");
  }
}

// The 16 digits the format defines for a value from 0.1 up to below 10^16:
// the value times the exact power of ten 10^(15-p) (p the power of its leading
// digit), rounded once to the extended format by the hardware's own
// multiplication, then to a whole number, ties to even (the default rounding).
std::uint64_t plainDigits(long double magnitude, int& fractionDigits) {
  fractionDigits = 0;
  long double leadingPower = 1e15L;
  while (magnitude < leadingPower) {
    ++fractionDigits;
    leadingPower /= 10;
  }
  long double scale = 1;
  for (int i = 0; i < fractionDigits; ++i) scale *= 10;
  return static_cast<std::uint64_t>(std::nearbyint(magnitude * scale));
}

// The body's digits as one whole number, and how many follow the point.
std::uint64_t shownDigitsOf(std::string_view body, int& fractionDigits) {
  std::uint64_t digits = 0;
  fractionDigits = 0;
  bool afterPoint = false;
  for (const char c : body) {
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (afterPoint) ++fractionDigits;
  }
  return digits;
}

void checkPlainDigits(std::string_view body, long double magnitude) {
  int wanted = 0;
  int shown = 0;
  const std::uint64_t expected = plainDigits(magnitude, wanted);
  std::uint64_t digits = shownDigitsOf(body, shown);
  check(shown <= wanted, "no more digits after the point than the rounding gives");
  for (; shown < wanted; ++shown) digits *= 10;
  check(digits == expected, "the digits are the value rounded to 16, as the format defines them");
}

// The power of ten of the leading digit of a positive finite value.
int leadingPower(long double magnitude) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.*Le", shownDigits - 1, magnitude);
  return std::atoi(std::strchr(digits, 'e') + 1);
}

// Outside the plain range the power of ten is itself rounded, so the last
// digit may be one off.
void checkExponentDigits(const Text& text, long double magnitude) {
  const long double shown = std::fabs(std::strtold(text.c_str(), nullptr));
  const long double lastDigitUnit = std::pow(10.0L, leadingPower(magnitude) - (shownDigits - 1));
  check(std::fabs(shown - magnitude) <= lastDigitUnit * 1.0001L,
        "the digits lie within one unit of the last digit of the exact value");
}

void checkDigits(const Text& text, float value) {
  const float read = std::strtof(text.c_str(), nullptr);
  check(read == value && (value == 0 || std::signbit(read) == std::signbit(value)),
        "the text reads back to the same binary32 value");
  if (value == 0) return;
  const long double magnitude = std::fabs(static_cast<long double>(value));
  if (plainForm(magnitude)) {
    checkPlainDigits(std::string_view(text).substr(1, text.size() - 2), magnitude);
  } else {
    checkExponentDigits(text, magnitude);
  }
}

}  // namespace
}  // namespace quorvel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  if (size < sizeof(std::uint32_t)) return 0;
  std::uint32_t bits = 0;
  std::memcpy(&bits, data, sizeof bits);
  const float value = std::bit_cast<float>(bits);
  if (!std::isfinite(value)) {
    try {
      formatNumber(Extended::binary32(value));
      check(false, "a value that is not finite has no text");
    } catch (const RunTimeError& error) {
      check(error.number() == ErrorNumber::overflow && error.place() == Place::printNumber,
            "no text is error 6 at printNumber");
    }
    return 0;
  }
  const Text text = formatNumber(Extended::binary32(value));
  checkShape(text, value);
  checkDigits(text, value);
  return 0;
}
