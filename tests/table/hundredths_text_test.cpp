// The chart's coordinates as printf's "%.2f" writes them, for the values that
// lie on a half hundredth and for values of every size.
#include "table/hundredths_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace quorvel::table {
namespace {

std::string printed(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

TEST(HundredthsText, IsWhatPrintfWrites) {
  std::vector<double> values = {0.0,    -0.0,    0.005, 0.015,    0.125,     -0.125, 0.375,
                                2.675,  1e-300,  -1e-9, 0.0049,   99.995,    1e15,   0x1p52 + 0.5,
                                0x1p53, -0x1p60, 1e300, INFINITY, -INFINITY, NAN};
  // Eighths lie on half hundredths or between them, exactly.
  for (int k = -4000; k <= 4000; ++k) values.push_back(k / 8.0);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> page(-300, 300);
  std::uniform_int_distribution<int> exponent(-70, 60);
  for (int i = 0; i < 200'000; ++i) {
    values.push_back(page(random));
    values.push_back(std::ldexp(page(random), exponent(random)));
  }
  for (const double value : values) ASSERT_EQ(hundredthsText(value), printed(value)) << value;
}

}  // namespace
}  // namespace quorvel::table
