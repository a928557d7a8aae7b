#include "model/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "model/run_time_error.h"
#include "support/expect_run_time_error.h"

namespace quorvel {
namespace {

using testing::expectRunTimeError;

TEST(Extended, OperationsRoundToSixtyFourSignificantBits) {
  // 100 x 0.01 is not 1: the binary64 0.01 enters exactly and the product keeps 64 bits.
  const Extended product = Extended::whole(100) * Extended::binary64(0.01);
  EXPECT_EQ(product.toLongDouble(), 1.0L + std::ldexp(3.0L, -57));
  // 87/10 keeps more bits than binary64 holds.
  const Extended quotient = Extended::whole(87).dividedBy(Extended::whole(10), Place::resultTenths);
  EXPECT_NE(quotient.toLongDouble(), static_cast<long double>(8.7));
  // 2^63 + 1 still fits 64 bits; 2^64 + 1 and 2^64 + 3 are ties and go to the even neighbour.
  const Extended one = Extended::whole(1);
  const Extended big = Extended::whole(INT64_MAX) + one;
  EXPECT_EQ(((big + one) - big).toLongDouble(), 1.0L);
  EXPECT_EQ((big + big + one).toLongDouble(), std::ldexp(1.0L, 64));
  EXPECT_EQ((big + big + Extended::whole(3)).toLongDouble(), std::ldexp(1.0L, 64) + 4.0L);
}

TEST(Extended, DivisionByZeroIsErrorElevenAtItsPlace) {
  const Extended zero = Extended::whole(0);
  expectRunTimeError([&] { (void)Extended::whole(3).dividedBy(zero, statement(20)); },
                     ErrorNumber::divisionByZero, statement(20));
  expectRunTimeError([&] { (void)zero.dividedBy(-zero, Place::parameterRatio); },
                     ErrorNumber::divisionByZero, Place::parameterRatio);
  EXPECT_EQ(zero.dividedBy(Extended::whole(5), statement(1)).toLongDouble(), 0.0L);
}

TEST(Extended, StoringRoundsOnceToBinary32) {
  EXPECT_EQ(Extended::binary64(0.018).toBinary32(Place::setDefault),
            0.017999999225139617919921875f);
  // A value between two binary32 values is rounded once from the extended value:
  // 1 + 2^-24 + 2^-60 lies above the tie, so it rounds up.
  const Extended justAboveTie =
      Extended::fromLongDouble(1.0L + std::ldexp(1.0L, -24) + std::ldexp(1.0L, -60));
  EXPECT_EQ(justAboveTie.toBinary32(statement(3)), 1.0f + std::ldexp(1.0f, -23));
  const Extended tie = Extended::fromLongDouble(1.0L + std::ldexp(1.0L, -24));
  EXPECT_EQ(tie.toBinary32(statement(3)), 1.0f);
  // Too small for the normal range: a subnormal or zero, without notice.
  EXPECT_EQ(Extended::fromLongDouble(std::ldexp(1.0L, -140)).toBinary32(statement(4)),
            std::ldexp(1.0f, -140));
  EXPECT_EQ(Extended::fromLongDouble(std::ldexp(1.0L, -160)).toBinary32(statement(4)), 0.0f);
}

TEST(Extended, StoringPastTheLargestBinary32IsErrorSix) {
  const long double largest = FLT_MAX;
  const long double halfStep = std::ldexp(1.0L, 103);  // half the spacing at the largest value
  EXPECT_EQ(Extended::fromLongDouble(largest + halfStep - 1e20L).toBinary32(statement(1)), FLT_MAX);
  EXPECT_EQ(Extended::fromLongDouble(-(largest + halfStep - 1e20L)).toBinary32(statement(1)),
            -FLT_MAX);
  for (const long double tooLarge : {largest + halfStep, -(largest + halfStep), 7.2e40L}) {
    expectRunTimeError([&] { (void)Extended::fromLongDouble(tooLarge).toBinary32(statement(9)); },
                       ErrorNumber::overflow, statement(9));
  }
}

}  // namespace
}  // namespace quorvel
