/*
 * Rounds extended values to whole numbers on the integer significand and power of two from
 * decomposed(), so no bits are lost. nearestWholeMagnitude settles ties without the sign;
 * roundHalfEven puts the sign back and checks the 16-bit range, while floorOf truncates and then
 * corrects.
 */
#include "model/rounding.h"

#include <limits>

#include "errors/run_time_error.h"

namespace quorvel {

std::uint64_t nearestWholeMagnitude(const Extended::Decomposed& x) {
  if (x.exponent >= 0) return x.significand << x.exponent;
  const int shift = -x.exponent;
  if (shift > 64) return 0;  // below one half
  // Shifting a 64-bit value by 64 is undefined in C++, so that case is handled apart.
  const std::uint64_t whole = shift == 64 ? 0 : x.significand >> shift;
  const std::uint64_t fraction =
      shift == 64 ? x.significand : x.significand & ((std::uint64_t{1} << shift) - 1);
  // For 2.5 the shift is 62: whole is 2 and fraction equals half, so the even 2 stays; 3.5 becomes
  // 4.
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return (fraction > half || (fraction == half && (whole & 1U) != 0)) ? whole + 1 : whole;
}

Extended floorOf(Extended x) {
  if (!x.isFinite()) return x;
  const Extended::Decomposed parts = x.decomposed();
  if (parts.exponent >= 0) return x;  // already whole
  const int shift = -parts.exponent;
  const Extended magnitude =
      Extended::whole(shift >= 64 ? 0 : static_cast<std::int64_t>(parts.significand >> shift));
  const Extended truncated = parts.negative ? -magnitude : magnitude;
  // Truncation moves negative fractions up: -2.5 gives -2, then -3.
  return truncated > x ? truncated - Extended::whole(1) : truncated;
}

std::int16_t roundHalfEven(Extended x, Place place) {
  // Stays out of range unless x is small enough to be rounded at all (not a NaN).
  std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
  constexpr Extended limit = Extended::whole(std::int64_t{1} << 16);
  if (x > -limit && x < limit) {
    const Extended::Decomposed parts = x.decomposed();
    const auto magnitude = static_cast<std::int64_t>(nearestWholeMagnitude(parts));
    nearest = parts.negative ? -magnitude : magnitude;
  }
  // 32767.5 ties to 32768 and throws; -32768.5 ties to -32768 and fits.
  if (nearest < std::numeric_limits<std::int16_t>::min() ||
      nearest > std::numeric_limits<std::int16_t>::max()) {
    throw RunTimeError(ErrorNumber::overflow, place);
  }
  return static_cast<std::int16_t>(nearest);
}

}  // namespace quorvel
