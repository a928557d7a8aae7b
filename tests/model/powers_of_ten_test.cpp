#include "model/powers_of_ten.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/big_natural.h"
#include "support/extended_values.h"

namespace quorvel {
namespace {

// Whether 10^d <= a < 10^(d+1), by whole numbers: a = significand x 2^exponent.
bool liesInDecade(Extended a, int d) {
  const Extended::Decomposed parts = a.decomposed();
  const auto compare = [&](int k) {
    BigNatural value(parts.significand), power(1);
    if (k >= 0)
      power.multiplyByPowerOfTen(k);
    else
      value.multiplyByPowerOfTen(-k);
    if (parts.exponent >= 0)
      value.shiftLeft(parts.exponent);
    else
      power.shiftLeft(-parts.exponent);
    return value <=> power;
  };
  return compare(d) >= 0 && compare(d + 1) < 0;
}

// Values a screen shows (decided in two 64-bit words) and far outside them,
// the powers of ten themselves and their neighbours.
TEST(DecimalExponent, IsTheDecadeExactly) {
  std::vector<Extended> values;
  for (int k = 1; k <= largestWholePowerOfTen; ++k)
    for (const std::int64_t offset : {-1, 0, 1})
      values.push_back(Extended::whole(wholePowerOfTen(k) + offset));
  for (int k = -40; k <= 40; ++k) values.push_back(powerOfTen(k));
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> exponent(-200, 100);
  for (int i = 0; i < 100'000; ++i)
    values.push_back(testing::exactly(random() | (std::uint64_t{1} << 63), exponent(random)));
  for (const Extended a : values) {
    const int d = decimalExponent(a);
    ASSERT_TRUE(liesInDecade(a, d))
        << a.decomposed().significand << " x 2^" << a.decomposed().exponent << ": " << d;
  }
}

}  // namespace
}  // namespace quorvel
