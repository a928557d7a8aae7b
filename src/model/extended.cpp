#include "model/extended.h"

#include <cmath>

#include "model/run_time_error.h"

namespace quorvel {

Extended Extended::dividedBy(Extended divisor, Place place) const {
  if (divisor.value_ == 0.0L) throw RunTimeError(ErrorNumber::divisionByZero, place);
  return Extended(value_ / divisor.value_);
}

float Extended::toBinary32(Place place) const {
  const float stored = static_cast<float>(value_);
  if (!std::isfinite(stored)) throw RunTimeError(ErrorNumber::overflow, place);
  return stored;
}

bool Extended::isFinite() const {
  return std::isfinite(value_);
}

Extended::Decomposed Extended::decomposed() const {
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value_), &exponent);  // in [0.5, 1)
  constexpr int significandBits = 64;
  return {std::signbit(value_), static_cast<std::uint64_t>(std::ldexp(fraction, significandBits)),
          exponent - significandBits};
}

Extended Extended::scaled(std::uint64_t significand, int exponent) {
  return Extended(std::ldexp(static_cast<long double>(significand), exponent));
}

}  // namespace quorvel
