/*
 * Compares the text of formatNumber with expected strings for exact extended values, through one
 * shared helper. The cases fix the layout: a blank or minus in front, a blank behind, at most
 * sixteen significant digits except where rounding carries in the plain form, no zero before the
 * point, and an exponent of at least three digits. They also fix where the plain form gives way to
 * the exponent form, below 1/10 and from 10^16 up. Values without a text must raise a run-time
 * error instead.
 */
#include "pictures/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "errors/run_time_error.h"
#include "support/extended_values.h"

namespace quorvel {
namespace {

using testing::exactly;
using testing::nextBelow;
using testing::ratio;

// The description labels a failure, since a printed extended value would not show how it was made.
struct Shown {
  std::string what;
  Extended value;
  std::string text;
};

void expectTexts(const std::vector<Shown>& cases) {
  for (const Shown& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.what;
}

// The form depends on size, not on the number of digits: 1/10 prints as .1, but 5/100 as 5E-002,
// although .05 would be shorter. Likewise 9999999999999999 is plain and 10^16 is not. Negative
// zero prints like zero, without a minus.
TEST(NumberFormat, WorkedExamples) {
  expectTexts({
      {"1", Extended::whole(1), " 1 "},
      {"99/100", ratio(99, 100), " .99 "},
      {"3/2", ratio(3, 2), " 1.5 "},
      {"5500", Extended::whole(5500), " 5500 "},
      {"4828", Extended::whole(4828), " 4828 "},
      {"92", Extended::whole(92), " 92 "},
      {"53/10", ratio(53, 10), " 5.3 "},
      {"153/10", ratio(153, 10), " 15.3 "},
      {"46/10", ratio(46, 10), " 4.6 "},
      {"4086", Extended::whole(4086), " 4086 "},
      {"1413", Extended::whole(1413), " 1413 "},
      {"-2", Extended::whole(-2), "-2 "},
      {"109/100", ratio(109, 100), " 1.09 "},
      {"1/2", ratio(1, 2), " .5 "},
      {"-1/2", ratio(-1, 2), "-.5 "},
      {"1/10", ratio(1, 10), " .1 "},
      {"5/100", ratio(5, 100), " 5E-002 "},
      {"1/100", ratio(1, 100), " 1E-002 "},
      {"15/1000", ratio(15, 1000), " 1.5E-002 "},
      {"-5/100", ratio(-5, 100), "-5E-002 "},
      {"99/1000", ratio(99, 1000), " 9.9E-002 "},
      {"1/100000", ratio(1, 100000), " 1E-005 "},
      {"1/3", ratio(1, 3), " .3333333333333333 "},
      {"2/3", ratio(2, 3), " .6666666666666667 "},
      {"12345/10", ratio(12345, 10), " 1234.5 "},
      {"0", Extended::whole(0), " 0 "},
      {"-0", -Extended::whole(0), " 0 "},
      {"9999999999999999", Extended::whole(9999999999999999), " 9999999999999999 "},
      {"10^16", Extended::whole(10000000000000000), " 1E+016 "},
      {"10^20", Extended::whole(10000000000) * Extended::whole(10000000000), " 1E+020 "},
      {"binary32 nearest 10^20", Extended::binary32(1e20f), " 1.000000020040877E+020 "},
      {"largest binary32", Extended::binary32(FLT_MAX), " 3.402823466385289E+038 "},
      {"123456789012345678", Extended::whole(123456789012345678), " 1.234567890123457E+017 "},
      {"binary32 nearest 0.1", Extended::binary32(0.1f), " .1000000014901161 "},
  });
}

// The binary64 nearest 8.7 is about 8.69999999999999929, which shows at sixteen digits as
// 8.699999999999999. Dividing 87 by 10 in extended precision leaves an error too small to reach
// those digits, so the text is 8.7. Tenths and hundredths must therefore not pass through binary64
// before they are printed.
TEST(NumberFormat, TenthsAndHundredthsNeedTheExtendedQuotient) {
  expectTexts({
      {"87/10", ratio(87, 10), " 8.7 "},
      {"829/100", ratio(829, 100), " 8.29 "},
      {"987/100", ratio(987, 100), " 9.87 "},
      {"binary64 8.7", Extended::binary64(8.7), " 8.699999999999999 "},
      {"binary32 8.7", Extended::binary32(8.7f), " 8.699999809265137 "},
      {"binary32 nearest 5500.3", Extended::binary32(5500.3f), " 5500.2998046875 "},
  });
}

// The form is chosen from the value before rounding. 9999999999999999.5 is still below 10^16, so
// it stays plain even though the carry gives it seventeen digits. 10^17 - 1 is already in the
// exponent form, and there the carry raises the exponent: 9.9999999999999999E+016 becomes 1E+017.
TEST(NumberFormat, RoundingThatCarriesToSeventeenDigits) {
  expectTexts({
      // A tie at the sixteenth digit goes to the even neighbour, here 10^16.
      {"9999999999999999.5", exactly(19999999999999999, -1), " 10000000000000000 "},
      {"9999999999999998.5", exactly(19999999999999997, -1), " 9999999999999998 "},
      {"just below 1", exactly(~std::uint64_t{0}, -64), " 1 "},
      {"just below 1/100", nextBelow(ratio(1, 100)), " 1E-002 "},
      {"10^17 - 1", Extended::whole(99999999999999999), " 1E+017 "},
      {"-(10^17 - 1)", Extended::whole(-99999999999999999), "-1E+017 "},
  });
}

// The value right below 1/10 has the decimal exponent -2 and so takes the exponent form; its
// sixteen nines then round up to 1E-001. The binary64 nearest 0.1 lies slightly above 1/10 and
// prints as .1.
TEST(NumberFormat, PowersOfTenDecideTheFormExactly) {
  // The decimal exponent comes from exact comparisons, so the value right
  // below a power of ten keeps the smaller exponent.
  expectTexts({
      {"1/10 rounded down", nextBelow(ratio(1, 10)), " 1E-001 "},
      {"binary64 0.1", Extended::binary64(0.1), " .1 "},
      {"10^16 + 10", Extended::whole(10000000000000010), " 1.000000000000001E+016 "},
      {"10^20 rounded down", nextBelow(Extended::whole(10000000000) * Extended::whole(10000000000)),
       " 1E+020 "},
      // The extended values nearest 10^300 and -10^-300.
      {"10^300", exactly(0xBF21E44003ACDD2D, 933), " 1E+300 "},
      {"-10^-300", -exactly(0xAB70FE17C79AC6CA, -1060), "-1E-300 "},
  });
}

// These are the ends of the binary32 and extended ranges, subnormal values included. The exponent
// grows to four digits where it needs them, and the smallest extended value, 2^-16445, still
// yields sixteen digits although its significand has a single bit.
TEST(NumberFormat, ValuesFarOutsideTheUsualRange) {
  expectTexts({
      {"smallest binary32", Extended::binary32(std::numeric_limits<float>::denorm_min()),
       " 1.401298464324817E-045 "},
      {"largest extended", exactly(~std::uint64_t{0}, 16384 - 64), " 1.189731495357232E+4932 "},
      {"smallest normal extended", exactly(std::uint64_t{1} << 63, -16382 - 63),
       " 3.362103143112094E-4932 "},
      {"smallest extended", exactly(1, -16445), " 3.645199531882475E-4951 "},
  });
}

TEST(NumberFormat, NoTextForInfinityOrNotANumber) {
  for (const Extended v : {testing::infinity(), -testing::infinity(), testing::notANumber()}) {
    try {
      (void)formatNumber(v);
      // Reached only if a text was returned; without it such a case would pass unnoticed, because
      // the checks stand in the handler.
      ADD_FAILURE() << "a text for " << ::testing::PrintToString(v);
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), ErrorNumber::overflow);
      EXPECT_EQ(error.place(), Place::printNumber);
    }
  }
}

}  // namespace
}  // namespace quorvel
