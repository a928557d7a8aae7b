// Chart axes cut at round numbers, labelled as the simulator writes numbers.
#include "table/round_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::table {
namespace {

// Tick numbers are whole and both ends count, so a range from -2 to 2 gives five labels.
std::vector<Text> labels(const RoundAxis& axis) {
  std::vector<Text> all;
  for (std::int64_t k = axis.firstTick; k <= axis.lastTick; ++k) all.push_back(axis.labelOf(k));
  return all;
}

// The expected steps are 1, 2 or 5 times a power of ten: 20000 for -52000 to 29000, where the
// outer ticks -60000 and 40000 enclose the data. Equal ends, zero included, must still give an
// axis with width.
TEST(RoundAxis, CoversTheDataWithAboutFiveRoundIntervals) {
  const struct {
    double low, high;
    std::vector<Text> ticks;
  } cases[] = {
      {.2, 2, {"0", ".5", "1", "1.5", "2"}},
      {-52000, 29000, {"-60000", "-40000", "-20000", "0", "20000", "40000"}},
      {4.3, 7.3, {"4", "5", "6", "7", "8"}},
      {3808, 3808, {"3400", "3600", "3800", "4000", "4200"}},  // one value: an axis around it
      {0, 0, {"-1", "-.5", "0", ".5", "1"}},
      {1e20, 3e20, {"1E+020", "1.5E+020", "2E+020", "2.5E+020", "3E+020"}},
      {.000001, .000003, {"1E-006", "1.5E-006", "2E-006", "2.5E-006", "3E-006"}},
  };
  for (const auto& [low, high, ticks] : cases) {
    const RoundAxis axis = roundAxis(low, high);
    EXPECT_EQ(labels(axis), ticks) << low << " " << high;
    // Matching labels do not prove that the axis bounds themselves enclose the data.
    EXPECT_LE(axis.low, low);
    EXPECT_GE(axis.high, high);
  }
}

}  // namespace
}  // namespace quorvel::table
