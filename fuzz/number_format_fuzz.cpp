// Any binary32 bit pattern (four bytes, little-endian) as a shown value. A
// finite value's text has the shape the screen expects: the sign column, a
// body of at most 16 significant digits in plain form from 0.1 up to below
// 10^16 and in exponent form ("E", a sign, three digits) otherwise, no zero
// left at the end of a fraction, one trailing blank, 3 to 24 characters. A
// whole number below 10^16 is written out exactly. The text reads back to the
// same binary32 value, and its digits are exactly those the format defines,
// worked out here from the C library's powers of ten. A value that is not
// finite has no text: error 6.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "errors/run_time_error.h"
#include "fuzz_check.h"
#include "pictures/number_format.h"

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

// d x 10^e, with no zero at the end of d.
struct Decimal {
  std::uint64_t digits;
  int exponent;
  bool operator==(const Decimal&) const = default;
};

Decimal normalized(std::uint64_t digits, int exponent) {
  while (digits != 0 && digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  return {digits, exponent};
}

// The decimal a body shows: its digits as one whole number, scaled by the
// point and the exponent part.
Decimal shownDecimal(std::string_view body) {
  std::uint64_t digits = 0;
  int exponent = 0;
  bool afterPoint = false;
  std::size_t at = 0;
  for (; at < body.size() && body[at] != 'E'; ++at) {
    if (body[at] == '.') {
      afterPoint = true;
      continue;
    }
    digits = digits * 10 + static_cast<std::uint64_t>(body[at] - '0');
    if (afterPoint) --exponent;
  }
  if (at < body.size()) exponent += std::stoi(std::string(body.substr(at + 1)));
  return normalized(digits, exponent);
}

// The power of ten of the leading digit of a positive finite value. No
// binary32 value lies so near a power of ten that rounding it to 16 digits
// carries into the next.
int leadingPower(long double magnitude) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.*Le", shownDigits - 1, magnitude);
  return std::atoi(std::strchr(digits, 'e') + 1);
}

// The digits the format defines: q such that the value times 10^-q has 16
// digits before the point; that power of ten rounded to the extended format
// (here by the C library's conversion, independent of the program's own),
// the product rounded once to it by the hardware's multiplication, then to a
// whole number, ties to even (the default rounding).
Decimal definedDecimal(long double magnitude) {
  const int q = leadingPower(magnitude) - (shownDigits - 1);
  const long double power = std::strtold(("1e" + std::to_string(-q)).c_str(), nullptr);
  return normalized(static_cast<std::uint64_t>(std::nearbyint(magnitude * power)), q);
}

void checkDigits(const Text& text, float value) {
  const float read = std::strtof(text.c_str(), nullptr);
  check(read == value && (value == 0 || std::signbit(read) == std::signbit(value)),
        "the text reads back to the same binary32 value");
  if (value == 0) return;
  const std::string_view body = std::string_view(text).substr(1, text.size() - 2);
  check(shownDecimal(body) == definedDecimal(std::fabs(static_cast<long double>(value))),
        "the digits are the value rounded to 16, as the format defines them");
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
