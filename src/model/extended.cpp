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

bool Extended::isFinite() const { return std::isfinite(value_); }

}  // namespace quorvel
