/*
 * Divides, rounds and takes apart extended numbers, on long double or SoftwareExtended as the
 * build chose. Division by zero and results too large for binary32 become a RunTimeError carrying
 * the caller's place.
 */
#include "model/extended.h"

#include <cmath>

#include "errors/run_time_error.h"

namespace quorvel {

namespace {

#if QUORVEL_SOFTWARE_EXTENDED
float nearestBinary32(SoftwareExtended v) {
  return v.toBinary32();
}
#else
float nearestBinary32(long double v) {
  return static_cast<float>(v);
}
#endif

}  // namespace

Extended Extended::dividedBy(Extended divisor, Place place) const {
  if (divisor == Extended{}) throw RunTimeError(ErrorNumber::divisionByZero, place);
  return Extended(value_ / divisor.value_);
}

float Extended::toBinary32(Place place) const {
  const float stored = nearestBinary32(value_);
  // A stored NaN fails this test too and is reported as an overflow.
  if (!std::isfinite(stored)) throw RunTimeError(ErrorNumber::overflow, place);
  return stored;
}

#if QUORVEL_SOFTWARE_EXTENDED

bool Extended::isFinite() const {
  return value_.isFinite();
}

Extended::Decomposed Extended::decomposed() const {
  const SoftwareExtended::Decomposed parts = value_.decomposed();
  return {parts.negative, parts.significand, parts.exponent};
}

Extended Extended::scaled(std::uint64_t significand, int exponent) {
  return Extended(SoftwareExtended::scaled(significand, exponent));
}

#else

bool Extended::isFinite() const {
  return std::isfinite(value_);
}

Extended::Decomposed Extended::decomposed() const {
  // Zero has no top bit to bring up, and the path below would give it exponent -64 instead of 0.
  if (value_ == 0) return {std::signbit(value_), 0, 0};
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value_), &exponent);  // in [0.5, 1)
  // Scaling the fraction by 2^64 makes it a whole number: 1.0 is 0.5 x 2^1, giving significand
  // 2^63 and exponent -63.
  constexpr int significandBits = 64;
  return {std::signbit(value_), static_cast<std::uint64_t>(std::ldexp(fraction, significandBits)),
          exponent - significandBits};
}

Extended Extended::scaled(std::uint64_t significand, int exponent) {
  return Extended(std::ldexp(static_cast<long double>(significand), exponent));
}

#endif

}  // namespace quorvel
