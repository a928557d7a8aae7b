/*
 * Holds floorOf and roundHalfEven to tables of exact extended values, each paired with the whole
 * number expected. The tables lean on the edges where a shorter intermediate or a plain cut toward
 * zero would give another answer: negative fractions, ties, and values a hair below a whole
 * number. The last test covers results that do not fit sixteen bits, where the error must carry
 * the place the caller passed in.
 */
#include "model/rounding.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/expect_run_time_error.h"
#include "support/extended_values.h"

namespace quorvel {
namespace {

using testing::expectRunTimeError;

using testing::exactly;
using testing::ratio;

TEST(Floor, RoundsTowardMinusInfinity) {
  // The binary32 value lies slightly below 0.018, so the quotient is about 99.999996 and its floor
  // is 99. Rounding it to a shorter format on the way could lift it to 100.
  const Extended resistanceRatio = (Extended::binary32(0.0179999992f) * Extended::whole(100))
                                       .dividedBy(Extended::binary64(0.018), Place::parameterRatio);
  constexpr std::int64_t twoTo62 = std::int64_t{1} << 62;
  // (2^63 + 1) / 2 is 2^62 + 0.5, which takes all 64 bits of the significand; a binary64 would
  // lose the half. Negated, it must go down to -2^62 - 1.
  const Extended twoTo62AndAHalf = exactly((std::uint64_t{1} << 63) + 1, -1);
  const std::vector<std::pair<Extended, Extended>> cases{
      {Extended::binary32(4828.30029f), Extended::whole(4828)},
      {resistanceRatio, Extended::whole(99)},
      {ratio(-11, 2), Extended::whole(-6)},
      {ratio(-1, 4), Extended::whole(-1)},
      {Extended::whole(-7), Extended::whole(-7)},
      {Extended::whole(3), Extended::whole(3)},
      {ratio(1, 3), Extended::whole(0)},
      {twoTo62AndAHalf, Extended::whole(twoTo62)},
      {-twoTo62AndAHalf, Extended::whole(-twoTo62 - 1)},
      {Extended::binary64(1e30), Extended::binary64(1e30)},
  };
  for (const auto& [x, floor] : cases) {
    EXPECT_EQ(floorOf(x), floor) << ::testing::PrintToString(x);
  }
}

TEST(RoundHalfEven, NearestWithTiesToEven) {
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
    EXPECT_EQ(roundHalfEven(x, Place::titleCentring), nearest) << ::testing::PrintToString(x);
  }
}

TEST(RoundHalfEven, RefusesResultsBeyondSixteenBits) {
  // 65535/2 is 32767.5, a tie that goes to the even 32768, so it leaves the range only through the
  // rounding.
  for (const Extended x :
       {Extended::whole(32768), ratio(65535, 2), Extended::whole(-40000), testing::notANumber()}) {
    expectRunTimeError([&] { (void)roundHalfEven(x, Place::entryRow); }, ErrorNumber::overflow,
                       Place::entryRow);
  }
}

}  // namespace
}  // namespace quorvel
