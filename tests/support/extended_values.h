#pragma once

#include <cstdint>
#include <ios>
#include <limits>
#include <ostream>

#include "model/extended.h"

namespace quorvel {

// Failure messages show an extended value as its exact parts.
inline void PrintTo(Extended x, std::ostream* out) {
  if (!x.isFinite()) {
    *out << "(not finite)";
    return;
  }
  const Extended::Decomposed parts = x.decomposed();
  *out << (parts.negative ? "-" : "") << "0x" << std::hex << parts.significand << std::dec
       << " x 2^" << parts.exponent;
}

// Extended values written without long double, so that tests run on the
// software format as on the hardware's.
namespace testing {

// significand x 2^exponent, exactly.
inline Extended exactly(std::uint64_t significand, int exponent) {
  return Extended::scaled(significand, exponent);
}

// n / d as the screens compute it: one division in the extended format.
inline Extended ratio(std::int64_t n, std::int64_t d) {
  return Extended::whole(n).dividedBy(Extended::whole(d), Place::printNumber);
}

// The neighbour toward zero of a positive normal value.
inline Extended nextBelow(Extended x) {
  const Extended::Decomposed parts = x.decomposed();
  constexpr std::uint64_t topBit = std::uint64_t{1} << 63;
  if (parts.significand == topBit) return exactly(~std::uint64_t{0}, parts.exponent - 1);
  return exactly(parts.significand - 1, parts.exponent);
}

inline Extended infinity() {
  return Extended::binary64(std::numeric_limits<double>::infinity());
}

inline Extended notANumber() {
  return Extended::binary64(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace testing
}  // namespace quorvel
