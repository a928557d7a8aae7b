/*
 * Checks numericValue against a table of texts and exact results, covering signs, absent digits,
 * leading whitespace and text that stops being a number partway.
 */
#include "entry/numeric_value.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

struct Case {
  std::string text;
  long double value;  // a literal: the long double nearest the decimal, as one division gives it
};

TEST(NumericValue, ReadsTheNumberAtTheStartOfTheText) {
  // Up to eighteen digits are accepted, counted on both sides of the point. "1." with 17 zeros
  // gives 1, but one more zero makes nineteen digits and the result 0.
  const std::string nines(18, '9');
  const Case cases[] = {
      {"", 0.0L},
      {"0", 0.0L},
      {"-0", 0.0L},
      {"0.000", 0.0L},
      {".", 0.0L},
      {"+", 0.0L},
      {"-", 0.0L},
      {"--1", 0.0L},
      {"+-1", 0.0L},
      {"-+1", 0.0L},
      {"2", 2.0L},
      {"1.5", 1.5L},
      {"+.5", 0.5L},
      {"-.5", -0.5L},
      {"1.", 1.0L},
      {"1.2.3", 1.2L},
      {"1..2", 1.0L},
      {"1-2", 1.0L},
      {"1+2", 1.0L},
      {"007", 7.0L},
      {" \t\n-3", -3.0L},
      {".1", 0.1L},
      {"8.7", 8.7L},
      {"5500.3", 5500.3L},
      {nines, 999999999999999999.0L},
      {"-" + nines, -999999999999999999.0L},
      {"1" + std::string(18, '0'), 0.0L},
      {"1." + std::string(17, '0'), 1.0L},
      {"1." + std::string(18, '0'), 0.0L},
      {"." + std::string(17, '0') + "1", 1e-18L},
      {"123456789.123456789", 123456789.123456789L},
  };
  for (const Case& c : cases) {
    // The comparison has no tolerance, though it cannot tell -0 from 0.
    EXPECT_EQ(numericValue(c.text).toLongDouble(), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace quorvel
