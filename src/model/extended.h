#pragma once

#include <cfloat>
#include <compare>
#include <cstdint>

#include "model/place_numbers.h"

#if LDBL_MANT_DIG != 64
#error "QUORVEL needs long double to be the extended format with a 64-bit significand (x86-64)."
#endif

namespace quorvel {

// A number in the extended format (64-bit significand, 15-bit exponent).
// Every operation is one IEEE operation, rounded to nearest with ties to even;
// nothing is fused, reordered or kept wider. Operands enter exactly. The type
// is kept small so that a software format could replace long double here alone.
class Extended {
 public:
  constexpr Extended() = default;

  static constexpr Extended binary32(float v) { return Extended(v); }
  static constexpr Extended binary64(double v) { return Extended(v); }
  // Exact for every 64-bit integer.
  static constexpr Extended whole(std::int64_t v) { return Extended(static_cast<long double>(v)); }
  static constexpr Extended fromLongDouble(long double v) { return Extended(v); }

  constexpr long double toLongDouble() const { return value_; }

  friend constexpr Extended operator+(Extended a, Extended b) {
    return Extended(a.value_ + b.value_);
  }
  friend constexpr Extended operator-(Extended a, Extended b) {
    return Extended(a.value_ - b.value_);
  }
  friend constexpr Extended operator*(Extended a, Extended b) {
    return Extended(a.value_ * b.value_);
  }
  friend constexpr Extended operator-(Extended a) { return Extended(-a.value_); }
  friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
    return a.value_ <=> b.value_;
  }
  friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }

  // One division. A divisor that is exactly zero is run-time error 11 at `place`.
  Extended dividedBy(Extended divisor, Place place) const;

  // Rounds once to binary32. A value whose rounding would pass the largest
  // finite binary32 magnitude is run-time error 6 at `place`.
  float toBinary32(Place place) const;

  bool isFinite() const;

  // A finite value as sign, significand and power of two:
  // |value| = significand x 2^exponent, the significand's top bit set unless the value is zero.
  struct Decomposed {
    bool negative;
    std::uint64_t significand;
    int exponent;
  };
  Decomposed decomposed() const;

  // significand x 2^exponent, exact while it lies in the format's normal range.
  static Extended scaled(std::uint64_t significand, int exponent);

 private:
  constexpr explicit Extended(long double v) : value_(v) {}
  long double value_ = 0.0L;
};

}  // namespace quorvel
