#pragma once

#include <cstdint>

#include "model/extended.h"

namespace quorvel {

// The powers of ten of the exact arithmetic, in one family: as whole numbers,
// rounded to the extended format, and compared exactly with extended values.

// The largest power of ten that is a 64-bit integer (and exact in the extended format).
constexpr int largestWholePowerOfTen = 18;

// 10^n for 0 <= n <= largestWholePowerOfTen.
constexpr std::int64_t wholePowerOfTen(int n) {
  std::int64_t power = 1;
  for (int i = 0; i < n; ++i) power *= 10;
  return power;
}

// 10^n correctly rounded to the extended format (exact up to 10^18), for n
// from -4950 to 4931, the largest power of ten in the normal range.
Extended powerOfTen(int n);

// a x 10^n as one multiplication by the rounded power; past 10^4931, in two.
Extended timesPowerOfTen(Extended a, int n);

// The d with 10^d <= a < 10^(d+1), decided exactly, for a positive finite a.
int decimalExponent(Extended a);

}  // namespace quorvel
