#include "model/extended.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "errors/run_time_error.h"
#include "support/expect_run_time_error.h"
#include "support/extended_values.h"

namespace quorvel {
namespace {

using testing::exactly;
using testing::expectRunTimeError;

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

TEST(Extended, OperationsRoundToSixtyFourSignificantBits) {
  // 100 x 0.01 is not 1: the binary64 0.01 enters exactly and the product keeps 64 bits.
  const Extended product = Extended::whole(100) * Extended::binary64(0.01);
  EXPECT_EQ(product, exactly(topBit + (3U << 6), -63));  // 1 + 3 x 2^-57
  // 87/10 keeps more bits than binary64 holds.
  const Extended quotient = Extended::whole(87).dividedBy(Extended::whole(10), Place::resultTenths);
  EXPECT_NE(quotient, Extended::binary64(8.7));
  // 2^63 + 1 still fits 64 bits; 2^64 + 1 and 2^64 + 3 are ties and go to the even neighbour.
  const Extended one = Extended::whole(1);
  const Extended big = Extended::whole(INT64_MAX) + one;
  EXPECT_EQ((big + one) - big, one);
  EXPECT_EQ(big + big + one, exactly(topBit, 1));
  EXPECT_EQ(big + big + Extended::whole(3), exactly(topBit + 2, 1));
}

TEST(Extended, DivisionByZeroIsErrorElevenAtItsPlace) {
  const Extended zero = Extended::whole(0);
  expectRunTimeError([&] { (void)Extended::whole(3).dividedBy(zero, statement(20)); },
                     ErrorNumber::divisionByZero, statement(20));
  expectRunTimeError([&] { (void)zero.dividedBy(-zero, Place::parameterRatio); },
                     ErrorNumber::divisionByZero, Place::parameterRatio);
  EXPECT_EQ(zero.dividedBy(Extended::whole(5), statement(1)), zero);
}

TEST(Extended, StoringRoundsOnceToBinary32) {
  EXPECT_EQ(Extended::binary64(0.018).toBinary32(Place::setDefault),
            0.017999999225139617919921875f);
  // A value between two binary32 values is rounded once from the extended value:
  // 1 + 2^-24 + 2^-60 lies above the tie, so it rounds up.
  const Extended justAboveTie = exactly(topBit + (std::uint64_t{1} << 39) + (1U << 3), -63);
  EXPECT_EQ(justAboveTie.toBinary32(statement(3)), 1.0f + 0x1p-23f);
  const Extended tie = exactly(topBit + (std::uint64_t{1} << 39), -63);
  EXPECT_EQ(tie.toBinary32(statement(3)), 1.0f);
  // Too small for the normal range: a subnormal or zero, without notice.
  EXPECT_EQ(exactly(1, -140).toBinary32(statement(4)), 0x1p-140f);
  EXPECT_EQ(exactly(1, -160).toBinary32(statement(4)), 0.0f);
}

TEST(Extended, StoringPastTheLargestBinary32IsErrorSix) {
  // Halfway between the largest binary32 value, (2^24 - 1) x 2^104, and 2^128.
  const Extended halfwayPast = exactly(((std::uint64_t{1} << 25) - 1) << 39, 64);
  const Extended justBelow = testing::nextBelow(halfwayPast);
  EXPECT_EQ(justBelow.toBinary32(statement(1)), FLT_MAX);
  EXPECT_EQ((-justBelow).toBinary32(statement(1)), -FLT_MAX);
  for (const Extended tooLarge : {halfwayPast, -halfwayPast, Extended::binary64(7.2e40)}) {
    expectRunTimeError([&] { (void)tooLarge.toBinary32(statement(9)); }, ErrorNumber::overflow,
                       statement(9));
  }
}

}  // namespace
}  // namespace quorvel
