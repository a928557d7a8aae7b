#pragma once

#include <cfloat>
#include <compare>
#include <cstdint>

#include "errors/place_numbers.h"

// The build chooses (QUORVEL_SOFTWARE_EXTENDED); without a choice, the
// hardware's format where long double is the x87 one, else software.
#ifndef QUORVEL_SOFTWARE_EXTENDED
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define QUORVEL_SOFTWARE_EXTENDED 0
#else
#define QUORVEL_SOFTWARE_EXTENDED 1
#endif
#endif

#if QUORVEL_SOFTWARE_EXTENDED
#include "model/software_extended.h"
#elif LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
#error "long double is not the x87 extended format here: configure with QUORVEL_SOFTWARE_EXTENDED."
#endif

namespace quorvel {

// A number in the extended format (64-bit significand, 15-bit exponent).
// Every operation is one IEEE operation, rounded to nearest with ties to even;
// nothing is fused, reordered or kept wider. Operands enter exactly. The format
// is the hardware's long double where that is the x87 format, else the same
// format computed in software (the build chooses: QUORVEL_SOFTWARE_EXTENDED);
// this class is the one place that knows which.
class Extended {
 public:
  constexpr Extended() = default;

  static constexpr Extended binary32(float v) { return Extended(Held(v)); }
  static constexpr Extended binary64(double v) { return Extended(Held(v)); }
  // Exact for every 64-bit integer.
  static constexpr Extended whole(std::int64_t v) { return Extended(Held(v)); }

  friend Extended operator+(Extended a, Extended b) { return Extended(a.value_ + b.value_); }
  friend Extended operator-(Extended a, Extended b) { return Extended(a.value_ - b.value_); }
  friend Extended operator*(Extended a, Extended b) { return Extended(a.value_ * b.value_); }
  friend Extended operator-(Extended a) { return Extended(-a.value_); }
  friend std::partial_ordering operator<=>(Extended a, Extended b) { return a.value_ <=> b.value_; }
  friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }

  // One division. A divisor that is exactly zero is run-time error 11 at `place`.
  Extended dividedBy(Extended divisor, Place place) const;

  // Rounds once to binary32. A value whose rounding would pass the largest
  // finite binary32 magnitude is run-time error 6 at `place`.
  float toBinary32(Place place) const;

  bool isFinite() const;

  // A finite value as sign, significand and power of two: |value| =
  // significand x 2^exponent, the significand's top bit set unless the value
  // is zero (then the exponent is 0).
  struct Decomposed {
    bool negative;
    std::uint64_t significand;
    int exponent;
  };
  Decomposed decomposed() const;

  // significand x 2^exponent, rounded once (exact while the format holds it).
  static Extended scaled(std::uint64_t significand, int exponent);

 private:
#if QUORVEL_SOFTWARE_EXTENDED
  using Held = SoftwareExtended;
#else
  using Held = long double;
#endif
  constexpr explicit Extended(Held v) : value_(v) {}
  Held value_{};
};

}  // namespace quorvel
