/*
 * Checks the two ways an Extended becomes a whole number: floorOf, which stays in the extended
 * format, and roundHalfEven, which yields a 16-bit range integer or raises an overflow error.
 * Inputs are built by one division or from an exact long double, so ties really are ties.
 */
#include "model/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "support/expect_run_time_error.h"

namespace quorvel {
namespace {

using testing::expectRunTimeError;

// n / d as the screens compute it: one division in the extended format.
Extended ratio(std::int64_t n, std::int64_t d) {
  return Extended::whole(n).dividedBy(Extended::whole(d), Place::printNumber);
}

Extended exactly(long double v) {
  return Extended::fromLongDouble(v);
}

TEST(Floor, RoundsTowardMinusInfinity) {
  // The binary32 value lies slightly below the binary64 0.018, so the ratio falls just short of
  // 100 and its floor is 99.
  const Extended resistanceRatio = (Extended::binary32(0.0179999992f) * Extended::whole(100))
                                       .dividedBy(Extended::binary64(0.018), Place::parameterRatio);
  // Adding 0.5 to 2^62 uses all 64 significant bits, and 1e30 exceeds any 64-bit integer, so a
  // detour through a narrower type would show here.
  const std::vector<std::pair<Extended, long double>> cases{
      {Extended::binary32(4828.30029f), 4828.0L},
      {resistanceRatio, 99.0L},
      {ratio(-11, 2), -6.0L},
      {ratio(-1, 4), -1.0L},
      {Extended::whole(-7), -7.0L},
      {Extended::whole(3), 3.0L},
      {ratio(1, 3), 0.0L},
      {exactly(std::ldexp(1.0L, 62) + 0.5L), std::ldexp(1.0L, 62)},
      {exactly(-(std::ldexp(1.0L, 62) + 0.5L)), -std::ldexp(1.0L, 62) - 1.0L},
      {exactly(1e30L), 1e30L},
  };
  for (const auto& [x, floor] : cases) {
    EXPECT_EQ(floorOf(x).toLongDouble(), floor) << x.toLongDouble();
  }
}

TEST(RoundHalfEven, NearestWithTiesToEven) {
  // Ties go to the even neighbour: 33/2 is 16.5 and gives 16, while 27/2 is 13.5 and gives 14.
  const std::vector<std::pair<Extended, int>> cases{
      {ratio(33, 2), 16},
      {ratio(27, 2), 14},
      {ratio(79, 2), 40},
      {Extended::whole(34), 34},
      {ratio(-1, 2), 0},
      {ratio(-3, 2), -2},
      {ratio(5, 2), 2},
      {ratio(26, 10), 3},
      {ratio(-26, 10), -3},
      {ratio(249, 100), 2},
      {Extended::whole(-32768), -32768},
  };
  for (const auto& [x, nearest] : cases) {
    EXPECT_EQ(roundHalfEven(x, Place::titleCentring), nearest) << x.toLongDouble();
  }
}

TEST(RoundHalfEven, RefusesResultsBeyondSixteenBits) {
  // The range is tested after rounding: 65535/2 is 32767.5, which ties to 32768 and no longer
  // fits. NaN is reported as overflow too.
  for (const Extended x : {Extended::whole(32768), ratio(65535, 2), Extended::whole(-40000),
                           exactly(std::numeric_limits<long double>::quiet_NaN())}) {
    expectRunTimeError([&] { (void)roundHalfEven(x, Place::entryRow); }, ErrorNumber::overflow,
                       Place::entryRow);
  }
}

}  // namespace
}  // namespace quorvel
