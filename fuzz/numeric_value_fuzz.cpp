// Any text as an entry. The value is bit for bit the C library's conversion
// (strtold, round to nearest) of the number that starts the text (blanks,
// tabs and line feeds skipped, a sign, digits, a point, digits), because the
// digits taken whole and divided once by a power of ten are that number
// rounded once; with no digits, or more than 18, the value is +0.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "entry/numeric_value.h"
#include "fuzz_check.h"

static_assert(LDBL_MANT_DIG == 64, "the reference is the C library's extended conversion");

namespace quorvel {
namespace {

constexpr int maxDigits = 18;

// The leading number of the text as written: sign, digits, point, digits.
std::string leadingNumber(std::string_view text, int& digitCount) {
  const std::size_t start = std::min(text.find_first_not_of(" \t\n"), text.size());
  std::size_t end = start;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  bool pointSeen = false;
  digitCount = 0;
  for (; end < text.size(); ++end) {
    if (text[end] >= '0' && text[end] <= '9') {
      ++digitCount;
    } else if (text[end] == '.' && !pointSeen) {
      pointSeen = true;
    } else {
      break;
    }
  }
  return std::string(text.substr(start, end - start));
}

long double expectedValue(std::string_view text) {
  int digitCount = 0;
  const std::string number = leadingNumber(text, digitCount);
  if (digitCount == 0 || digitCount > maxDigits) return 0.0L;
  return std::strtold(number.c_str(), nullptr);
}

// The fields of the x87 extended layout: explicit 64-bit significand, then
// sign and biased 15-bit exponent.
Extended::Decomposed fieldsOf(long double value) {
  constexpr int exponentBias = 16383 + 63;
  unsigned char raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, raw, sizeof significand);
  std::memcpy(&signAndExponent, raw + sizeof significand, sizeof signAndExponent);
  return {(signAndExponent & 0x8000U) != 0, significand, (signAndExponent & 0x7FFF) - exponentBias};
}

bool bitEqual(Extended value, long double expected) {
  const Extended::Decomposed got = value.decomposed();
  const Extended::Decomposed want = fieldsOf(expected);
  if (want.significand == 0) return got.significand == 0 && got.negative == want.negative;
  return got.negative == want.negative && got.significand == want.significand &&
         got.exponent == want.exponent;
}

}  // namespace
}  // namespace quorvel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  const Text text(reinterpret_cast<const char*>(data), size);
  fuzz::check(bitEqual(numericValue(text), expectedValue(text)),
              "the value is bit-equal to strtold of the leading number");
  return 0;
}
