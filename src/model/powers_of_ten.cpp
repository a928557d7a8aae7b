#include "model/powers_of_ten.h"

#include <algorithm>
#include <compare>
#include <optional>

#include "model/big_natural.h"
#include "model/wide_arithmetic.h"

namespace quorvel {

namespace {

constexpr int widestPowerOfTen = 4931;

// value x 2^exponent, rounded once to 64 significant bits, ties to even;
// `inexact` tells that the true value lies a little above value x 2^exponent.
Extended nearestExtended(const BigNatural& value, int exponent, bool inexact) {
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

std::strong_ordering operator<=>(const wide::Pair& a, const wide::Pair& b) {
  if (a.hi != b.hi) return a.hi <=> b.hi;
  return a.lo <=> b.lo;
}

// 2^n as 128 bits, for 0 <= n < 128.
wide::Pair powerOfTwo(int n) {
  if (n < 64) return {0, std::uint64_t{1} << n};
  return {std::uint64_t{1} << (n - 64), 0};
}

// The comparison in 128 bits where both sides fit, as they do for every
// value a screen shows: 10^k a whole number of 64 bits, and the value's
// binary point within 64 bits of its significand (128 below 1). A number
// text compares twice, and the general comparison allocates.
std::optional<std::strong_ordering> compareInTwoWords(const Extended::Decomposed& a, int k) {
  if (k < -largestWholePowerOfTen || k > largestWholePowerOfTen || a.exponent > 0) return {};
  const auto power = static_cast<std::uint64_t>(wholePowerOfTen(k < 0 ? -k : k));
  if (k >= 0) {
    if (a.exponent < -63) return {};
    return wide::Pair{0, a.significand} <=> wide::multiply(power, std::uint64_t{1} << -a.exponent);
  }
  if (a.exponent < -127) return {};
  return wide::multiply(a.significand, power) <=> powerOfTwo(-a.exponent);
}

// Exact comparison of a positive value with 10^k.
std::strong_ordering compareWithPowerOfTen(const Extended::Decomposed& a, int k) {
  if (const std::optional<std::strong_ordering> quick = compareInTwoWords(a, k)) return *quick;
  BigNatural value(a.significand);
  BigNatural power(1);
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

}  // namespace

Extended powerOfTen(int n) {
  if (n >= 0 && n <= largestWholePowerOfTen) return Extended::whole(wholePowerOfTen(n));
  if (n > 0) return nearestExtended(BigNatural::powerOfTen(n), 0, false);
  // 2^s / 10^-n with s large enough for a quotient of more than 66 bits.
  const int s = BigNatural::powerOfTen(-n).bitLength() + 66;
  BigNatural quotient = BigNatural(1).shiftLeft(s);
  const bool inexact = quotient.divideByPowerOfTen(-n);
  return nearestExtended(quotient, -s, inexact);
}

Extended timesPowerOfTen(Extended a, int n) {
  if (n > widestPowerOfTen) {
    return (a * powerOfTen(n - widestPowerOfTen)) * powerOfTen(widestPowerOfTen);
  }
  return a * powerOfTen(n);
}

int decimalExponent(Extended a) {
  const Extended::Decomposed parts = a.decomposed();
  const int leadingBit = parts.exponent + 63;
  // log10(2) is about 1233/4096; the estimate is off by at most one.
  int d = floorDivide(leadingBit * 1233, 4096);
  while (compareWithPowerOfTen(parts, d) < 0) --d;
  while (compareWithPowerOfTen(parts, d + 1) >= 0) ++d;
  return d;
}

}  // namespace quorvel
