#include "screen/number_format.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "model/run_time_error.h"
#include "screen/big_whole.h"

namespace quorvel {

namespace {

constexpr int shownDigits = 16;
constexpr int exactPowersOfTen = 18;  // 10^0 to 10^18 are whole numbers of the format
// The largest power of ten that still lies in the format's normal range.
constexpr int widestPowerOfTen = 4931;
constexpr int exponentDigits = 3;

constexpr Extended zero = Extended::whole(0);
constexpr Extended one = Extended::whole(1);

std::int64_t wholePowerOfTen(int n) {
  std::int64_t power = 1;
  for (int i = 0; i < n; ++i) power *= 10;
  return power;
}

// value x 2^exponent, rounded once to 64 significant bits, ties to even;
// `inexact` tells that the true value lies a little above value x 2^exponent.
Extended nearestExtended(const BigWhole& value, int exponent, bool inexact) {
  const int low = std::max(value.bitLength() - 64, 0);
  std::uint64_t significand = value.bitsFrom(low);
  const bool guard = value.bit(low - 1);
  const bool sticky = inexact || value.anyBitBelow(low - 1);
  int scale = exponent + low;
  if (guard && (sticky || (significand & 1U) != 0)) {
    ++significand;
    if (significand == 0) {  // carried out of 64 bits
      significand = std::uint64_t{1} << 63;
      ++scale;
    }
  }
  return Extended::scaled(significand, scale);
}

// 10^n, correctly rounded to the format.
Extended powerOfTen(int n) {
  if (n >= 0 && n <= exactPowersOfTen) return Extended::whole(wholePowerOfTen(n));
  if (n > 0) return nearestExtended(BigWhole::powerOfTen(n), 0, false);
  // 2^s / 10^-n with s large enough for a quotient of more than 66 bits.
  const int s = BigWhole::powerOfTen(-n).bitLength() + 66;
  BigWhole quotient = BigWhole(1).shiftLeft(s);
  const bool inexact = quotient.divideByPowerOfTen(-n);
  return nearestExtended(quotient, -s, inexact);
}

// a x 10^n as one multiplication; only beyond the format's range in two.
Extended timesPowerOfTen(Extended a, int n) {
  if (n > widestPowerOfTen) {
    return (a * powerOfTen(n - widestPowerOfTen)) * powerOfTen(widestPowerOfTen);
  }
  return a * powerOfTen(n);
}

// Exact comparison of a positive value with 10^k.
std::strong_ordering compareWithPowerOfTen(const Extended::Decomposed& a, int k) {
  BigWhole value(a.significand);
  BigWhole power(1);
  if (k >= 0) {
    power.multiplyByPowerOfTen(k);
  } else {
    value.multiplyByPowerOfTen(-k);
  }
  if (a.exponent >= 0) {
    value.shiftLeft(a.exponent);
  } else {
    power.shiftLeft(-a.exponent);
  }
  return value <=> power;
}

int floorDivide(int a, int b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// The d with 10^d <= a < 10^(d+1), for a positive finite a.
int decimalExponent(Extended a) {
  const Extended::Decomposed parts = a.decomposed();
  const int leadingBit = parts.exponent + 63;
  // log10(2) is about 1233/4096; the estimate is off by at most one.
  int d = floorDivide(leadingBit * 1233, 4096);
  while (compareWithPowerOfTen(parts, d) < 0) --d;
  while (compareWithPowerOfTen(parts, d + 1) >= 0) ++d;
  return d;
}

// |x| rounded to a whole number, ties to even; |x| must be below 2^64.
std::uint64_t nearestWholeMagnitude(const Extended::Decomposed& x) {
  if (x.exponent >= 0) return x.significand << x.exponent;
  const int shift = -x.exponent;
  if (shift > 64) return 0;  // below one half
  const std::uint64_t whole = shift == 64 ? 0 : x.significand >> shift;
  const std::uint64_t fraction =
      shift == 64 ? x.significand : x.significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return (fraction > half || (fraction == half && (whole & 1U) != 0)) ? whole + 1 : whole;
}

// Drops the zeros that end the digits after the point, and a point left bare.
std::string trimmed(std::string body) {
  if (body.find('.') == std::string::npos) return body;
  body.erase(body.find_last_not_of('0') + 1);
  if (body.back() == '.') body.pop_back();
  return body;
}

std::string exponentPart(int p) {
  std::string digits = std::to_string(p < 0 ? -p : p);
  if (digits.size() < exponentDigits) digits.insert(0, exponentDigits - digits.size(), '0');
  std::string part = p < 0 ? "E-" : "E+";
  part += digits;
  return part;
}

// The body for the digits of m, which stand for m x 10^q.
std::string body(const std::string& digits, int q) {
  if (q == 0) return digits;
  if (q < 0 && -q <= shownDigits) {
    const std::size_t point = digits.size() - static_cast<std::size_t>(-q);
    return trimmed(digits.substr(0, point) + "." + digits.substr(point));
  }
  const int p = q + static_cast<int>(digits.size()) - 1;
  return trimmed(digits.substr(0, 1) + "." + digits.substr(1)) + exponentPart(p);
}

}  // namespace

Text formatNumber(Extended x) {
  if (!x.isFinite()) throw RunTimeError(ErrorNumber::overflow, Place::printNumber);
  if (x == zero) return " 0 ";
  const bool negative = x < zero;
  const Extended a = negative ? -x : x;
  const int q = decimalExponent(a) - (shownDigits - 1);
  const std::uint64_t m = nearestWholeMagnitude(timesPowerOfTen(a, -q).decomposed());
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
  std::string text(1, negative ? '-' : ' ');
  text += body(std::to_string(m), q);
  text += ' ';
  return text;
}

Extended floorOf(Extended x) {
  if (!x.isFinite()) return x;
  const Extended::Decomposed parts = x.decomposed();
  if (parts.exponent >= 0) return x;  // already whole
  const int shift = -parts.exponent;
  const Extended magnitude =
      Extended::whole(shift >= 64 ? 0 : static_cast<std::int64_t>(parts.significand >> shift));
  const Extended truncated = parts.negative ? -magnitude : magnitude;
  return truncated > x ? truncated - one : truncated;
}

std::int16_t roundHalfEven(Extended x) {
  // Stays out of range unless x is small enough to be rounded at all.
  std::int64_t result = std::numeric_limits<std::int64_t>::max();
  constexpr Extended limit = Extended::whole(std::int64_t{1} << 16);
  if (x > -limit && x < limit) {
    const Extended::Decomposed parts = x.decomposed();
    const auto magnitude = static_cast<std::int64_t>(nearestWholeMagnitude(parts));
    result = parts.negative ? -magnitude : magnitude;
  }
  if (result < std::numeric_limits<std::int16_t>::min() ||
      result > std::numeric_limits<std::int16_t>::max()) {
    throw std::out_of_range("roundHalfEven: the nearest whole number does not fit 16 bits");
  }
  return static_cast<std::int16_t>(result);
}

}  // namespace quorvel
