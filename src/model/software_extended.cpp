#include "model/software_extended.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "model/wide_arithmetic.h"

namespace quorvel {

namespace {

using wide::Pair;

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

// (hi + lo / 2^64) x 2^exponent: an exact intermediate result, or one whose
// bits below lo's lowest are folded into that bit (sticky), which is all the
// rounding needs to know of them.
struct Unrounded {
  bool negative;
  int exponent;
  Pair bits;
};

// A finite, non-zero value with its significand normalized (top bit set).
struct Unpacked {
  bool negative;
  int exponent;  // of the significand's lowest bit
  std::uint64_t significand;
};

// bits / 2^shift with the bits shifted out folded into the lowest one.
Pair shiftedRight(Pair bits, int shift) {
  if (shift == 0) return bits;
  if (shift >= 128) return {0, (bits.hi | bits.lo) != 0 ? 1U : 0U};
  if (shift >= 64) {
    const int rest = shift - 64;
    const std::uint64_t lost = bits.lo | (rest == 0 ? 0 : bits.hi << (64 - rest));
    return {0, (bits.hi >> rest) | (lost != 0 ? 1U : 0U)};
  }
  const std::uint64_t lost = bits.lo << (64 - shift);
  return {bits.hi >> shift, (bits.hi << (64 - shift)) | (bits.lo >> shift) | (lost != 0 ? 1U : 0U)};
}

// The result formats: significand width (leading bit included), exponent bias,
// and the biased exponent of the infinities.
struct Format {
  int significandBits;
  int bias;
  int infiniteExponent;
};
constexpr Format extendedFormat{64, SoftwareExtended::exponentBias,
                                SoftwareExtended::infiniteExponent};
constexpr Format binary32Format{24, 127, 255};

struct Rounded {
  int biasedExponent;         // 0 for zeros and subnormals
  std::uint64_t significand;  // leading bit included (clear for subnormals)
};

// The one rounding of every operation: x rounded to nearest, ties to even, into
// `format`, subnormal when below its normal range, infinite when past it.
Rounded roundedInto(const Format& format, Unrounded x) {
  if (x.bits.hi == 0) {
    if (x.bits.lo == 0) return {0, 0};
    x.bits = {x.bits.lo, 0};
    x.exponent -= 64;
  }
  const int lead = std::countl_zero(x.bits.hi);
  if (lead != 0) {
    x.bits = {(x.bits.hi << lead) | (x.bits.lo >> (64 - lead)), x.bits.lo << lead};
    x.exponent -= lead;
  }
  int biased = x.exponent + 63 + format.bias;
  int shift = 64 - format.significandBits;
  if (biased < 1) {
    shift += 1 - biased;
    biased = 0;
  }
  // The kept bits land in hi; lo holds the guard bit on top and the sticky bits below.
  const Pair parts = shiftedRight(x.bits, shift);
  std::uint64_t significand = parts.hi;
  const bool guard = (parts.lo & topBit) != 0;
  const bool sticky = (parts.lo << 1) != 0;
  if (guard && (sticky || (significand & 1U) != 0)) {
    ++significand;
    if (significand == 0 || (significand >> (format.significandBits - 1)) > 1) {
      // Carried out of the significand: 2^significandBits becomes its half.
      significand = std::uint64_t{1} << (format.significandBits - 1);
      ++biased;
    }
  }
  if (biased == 0 && (significand >> (format.significandBits - 1)) != 0) biased = 1;
  if (biased >= format.infiniteExponent) {
    return {format.infiniteExponent, std::uint64_t{1} << (format.significandBits - 1)};
  }
  return {biased, significand};
}

constexpr std::uint16_t signOf(bool negative) {
  return negative ? 0x8000 : 0;
}

SoftwareExtended packed(Unrounded x) {
  const Rounded r = roundedInto(extendedFormat, x);
  return SoftwareExtended::fromBits(
      signOf(x.negative) | static_cast<std::uint16_t>(r.biasedExponent), r.significand);
}

SoftwareExtended zero(bool negative) {
  return SoftwareExtended::fromBits(signOf(negative), 0);
}

SoftwareExtended infinity(bool negative) {
  return SoftwareExtended::fromBits(signOf(negative) | SoftwareExtended::infiniteExponent, topBit);
}

// The result of an invalid operation (the x87 "indefinite").
SoftwareExtended defaultNaN() {
  return SoftwareExtended::fromBits(0x8000 | SoftwareExtended::infiniteExponent,
                                    topBit | (topBit >> 1));
}

constexpr std::uint64_t quietBit = topBit >> 1;

// Which NaN of two goes through: a quiet one before a signalling one, then the
// larger significand, then the positive one.
bool firstNaNGoesThrough(SoftwareExtended a, SoftwareExtended b) {
  if (!b.isNaN()) return true;
  if (!a.isNaN()) return false;
  const bool aQuiet = (a.significand() & quietBit) != 0, bQuiet = (b.significand() & quietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet;
  if (a.significand() != b.significand()) return a.significand() > b.significand();
  return a.signAndExponent() <= b.signAndExponent();
}

// The NaN operand that goes through, made quiet.
SoftwareExtended propagatedNaN(SoftwareExtended a, SoftwareExtended b) {
  const SoftwareExtended nan = firstNaNGoesThrough(a, b) ? a : b;
  return SoftwareExtended::fromBits(nan.signAndExponent(), nan.significand() | quietBit);
}

bool isNegative(SoftwareExtended x) {
  return (x.signAndExponent() & 0x8000) != 0;
}

int biasedExponentOf(SoftwareExtended x) {
  return x.signAndExponent() & SoftwareExtended::infiniteExponent;
}

bool isZero(SoftwareExtended x) {
  return biasedExponentOf(x) == 0 && x.significand() == 0;
}

bool isInfinite(SoftwareExtended x) {
  return !x.isFinite() && !x.isNaN();
}

// A finite, non-zero x with its significand moved up to the top bit.
Unpacked unpacked(SoftwareExtended x) {
  // Subnormals share the exponent of the smallest normal value.
  const int biased = std::max(biasedExponentOf(x), 1);
  const int lead = std::countl_zero(x.significand());
  return {isNegative(x), biased - SoftwareExtended::exponentBias - 63 - lead,
          x.significand() << lead};
}

// b's significand lined up under a's (|a| >= |b|), the bits shifted out below.
Pair alignedUnder(const Unpacked& a, const Unpacked& b) {
  return shiftedRight({b.significand, 0}, a.exponent - b.exponent);
}

// |a| - |b| with a's sign (for |a| >= |b|), exact but for the sticky bit.
Unrounded differenceOfMagnitudes(const Unpacked& a, const Unpacked& b) {
  const Pair small = alignedUnder(a, b);
  const std::uint64_t borrow = small.lo != 0 ? 1 : 0;
  return {a.negative, a.exponent, {a.significand - small.hi - borrow, 0 - small.lo}};
}

// |a| + |b| with a's sign (for |a| >= |b|), exact but for the sticky bit.
Unrounded sumOfMagnitudes(const Unpacked& a, const Unpacked& b) {
  const Pair small = alignedUnder(a, b);
  const std::uint64_t hi = a.significand + small.hi;
  if (hi >= a.significand) return {a.negative, a.exponent, {hi, small.lo}};
  // Carried out of 64 bits: one bit down, the carry on top.
  const Pair down = shiftedRight({hi, small.lo}, 1);
  return {a.negative, a.exponent + 1, {down.hi | topBit, down.lo}};
}

bool magnitudeBelow(const Unpacked& a, const Unpacked& b) {
  return a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
}

}  // namespace

SoftwareExtended SoftwareExtended::scaled(std::uint64_t significand, int exponent) {
  return packed({false, exponent, {significand, 0}});
}

SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b) {
  if (a.isNaN() || b.isNaN()) return propagatedNaN(a, b);
  if (isInfinite(a) || isInfinite(b)) {
    if (isInfinite(a) && isInfinite(b) && isNegative(a) != isNegative(b)) return defaultNaN();
    return isInfinite(a) ? a : b;
  }
  if (isZero(a) || isZero(b)) {
    if (!isZero(b)) return b;
    if (!isZero(a)) return a;
    return zero(isNegative(a) && isNegative(b));  // -0 only from -0 + -0
  }
  Unpacked x = unpacked(a), y = unpacked(b);
  if (magnitudeBelow(x, y)) std::swap(x, y);
  const bool subtract = x.negative != y.negative;
  if (subtract && x.exponent == y.exponent && x.significand == y.significand) return zero(false);
  return packed(subtract ? differenceOfMagnitudes(x, y) : sumOfMagnitudes(x, y));
}

SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b) {
  // A NaN keeps its sign: only a number is negated.
  if (a.isNaN() || b.isNaN()) return propagatedNaN(a, b);
  return a + -b;
}

SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b) {
  if (a.isNaN() || b.isNaN()) return propagatedNaN(a, b);
  const bool negative = isNegative(a) != isNegative(b);
  if (isInfinite(a) || isInfinite(b)) {
    return isZero(a) || isZero(b) ? defaultNaN() : infinity(negative);
  }
  if (isZero(a) || isZero(b)) return zero(negative);
  const Unpacked x = unpacked(a), y = unpacked(b);
  return packed(
      {negative, x.exponent + y.exponent + 64, wide::multiply(x.significand, y.significand)});
}

SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b) {
  if (a.isNaN() || b.isNaN()) return propagatedNaN(a, b);
  const bool negative = isNegative(a) != isNegative(b);
  if (isInfinite(a)) return isInfinite(b) ? defaultNaN() : infinity(negative);
  if (isInfinite(b)) return zero(negative);
  if (isZero(b)) return isZero(a) ? defaultNaN() : infinity(negative);
  if (isZero(a)) return zero(negative);
  const Unpacked x = unpacked(a), y = unpacked(b);
  // The dividend goes one bit down when it is the larger, so the quotient fits 64 bits
  // with its top bit set; the remainder's quotient gives the next 64 bits.
  const int down = x.significand >= y.significand ? 1 : 0;
  const Pair dividend{x.significand >> down, down == 1 ? x.significand << 63 : 0};
  const wide::Quotient high = wide::divide(dividend, y.significand);
  const wide::Quotient low = wide::divide({high.remainder, 0}, y.significand);
  const std::uint64_t sticky = low.remainder != 0 ? 1 : 0;
  return packed(
      {negative, x.exponent - y.exponent - 64 + down, {high.quotient, low.quotient | sticky}});
}

std::partial_ordering operator<=>(SoftwareExtended a, SoftwareExtended b) {
  if (a.isNaN() || b.isNaN()) return std::partial_ordering::unordered;
  if (isZero(a) && isZero(b)) return std::partial_ordering::equivalent;
  if (isNegative(a) != isNegative(b)) {
    return isNegative(a) ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Same sign: the encodings order the magnitudes.
  const std::partial_ordering order = biasedExponentOf(a) != biasedExponentOf(b)
                                          ? biasedExponentOf(a) <=> biasedExponentOf(b)
                                          : a.significand() <=> b.significand();
  return isNegative(a) ? 0 <=> order : order;
}

float SoftwareExtended::toBinary32() const {
  const std::uint32_t sign = negative() ? 0x8000'0000U : 0;
  if (isNaN())
    return bitCast<float>(sign | 0x7FC0'0000U |
                          static_cast<std::uint32_t>((significand_ >> 40) & 0x3F'FFFF));
  if (!isFinite()) return bitCast<float>(sign | 0x7F80'0000U);
  if (isZero(*this)) return bitCast<float>(sign);
  const Unpacked x = unpacked(*this);
  const Rounded r = roundedInto(binary32Format, {x.negative, x.exponent, {x.significand, 0}});
  return bitCast<float>(sign | static_cast<std::uint32_t>(r.biasedExponent) << 23 |
                        static_cast<std::uint32_t>(r.significand & 0x7F'FFFF));
}

SoftwareExtended::Decomposed SoftwareExtended::decomposed() const {
  if (isZero(*this)) return {negative(), 0, 0};
  const Unpacked x = unpacked(*this);
  return {x.negative, x.significand, x.exponent};
}

}  // namespace quorvel
