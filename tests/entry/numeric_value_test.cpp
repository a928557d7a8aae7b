/*
 * Checks numericValue against exact extended values. After leading blanks, tabs and newlines it
 * reads one optional sign and digits with at most one point, and stops at the first character that
 * does not fit, so "1.2.3" gives 1.2 and "--1" gives 0.
 */
#include "entry/numeric_value.h"

#include <gtest/gtest.h>

#include <string>

#include "support/extended_values.h"

namespace quorvel {
namespace {

using testing::exactly;

struct Case {
  std::string text;
  Extended value;  // the extended value nearest the decimal, as one division gives it
};

Extended whole(std::int64_t v) {
  return Extended::whole(v);
}

TEST(NumericValue, ReadsTheNumberAtTheStartOfTheText) {
  const std::string nines(18, '9');
  // Eighteen digits still count, one more makes the whole text 0: "1." with 17 zeros is 1, with 18
  // zeros it is 0. exactly(m, e) stands for m x 2^e, so 1.5 is 3 x 2^-1.
  const Case cases[] = {
      {"", whole(0)},
      {"0", whole(0)},
      {"-0", whole(0)},
      {"0.000", whole(0)},
      {".", whole(0)},
      {"+", whole(0)},
      {"-", whole(0)},
      {"--1", whole(0)},
      {"+-1", whole(0)},
      {"-+1", whole(0)},
      {"2", whole(2)},
      {"1.5", exactly(3, -1)},
      {"+.5", exactly(1, -1)},
      {"-.5", -exactly(1, -1)},
      {"1.", whole(1)},
      {"1.2.3", exactly(0x999999999999999A, -63)},
      {"1..2", whole(1)},
      {"1-2", whole(1)},
      {"1+2", whole(1)},
      {"007", whole(7)},
      {" \t\n-3", whole(-3)},
      {".1", exactly(0xCCCCCCCCCCCCCCCD, -67)},
      {"8.7", exactly(0x8B33333333333333, -60)},
      {"5500.3", exactly(0xABE2666666666666, -51)},
      {nines, whole(999999999999999999)},
      {"-" + nines, whole(-999999999999999999)},
      {"1" + std::string(18, '0'), whole(0)},
      {"1." + std::string(17, '0'), whole(1)},
      {"1." + std::string(18, '0'), whole(0)},
      {"." + std::string(17, '0') + "1", exactly(0x9392EE8E921D5D07, -123)},
      {"123456789.123456789", exactly(0xEB79A2A3F35BA6E7, -37)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numericValue(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace quorvel
