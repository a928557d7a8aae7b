// Sweep values counted as exact decimals, and the steps computed from them.
#include "table/sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_script.h"
#include "table/argument_error.h"

namespace quorvel::table {
namespace {

// The last case needs exact decimals: near 10^18 neighbouring doubles lie 64 or more apart, so
// both of its values would round to the same one. The fourth shows that a small-letter symbol is
// taken, that "+2.50" is written back as "2.5", and that equal ends give one value.
TEST(SweepValues, AreCountedNotAccumulatedAndWrittenAsAStudentTypesThem) {
  const struct {
    std::string argument;
    std::vector<Text> values;
  } cases[] = {
      {"CL=0:1:.1", {"0", ".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8", ".9", "1"}},
      {"CL=-1:1:.75", {"-1", "-.25", ".5"}},  // ends at the last value not beyond TO
      {"VB=4500:6000:500", {"4500", "5000", "5500", "6000"}},
      {"rs=+2.50:2.5:1", {"2.5"}},
      {"CAS=.000000000000000001:.000000000000000003:.000000000000000001",
       {".000000000000000001", ".000000000000000002", ".000000000000000003"}},
      {"CL=999999999999999998:999999999999999999:1", {"999999999999999998", "999999999999999999"}},
  };
  for (const auto& [argument, values] : cases) EXPECT_EQ(parseSweep(argument).values, values);
}

// From .0001 to 1 there are exactly 10,000 values; starting at 0 adds one more, and that must be
// refused.
TEST(SweepValues, TenThousandStepsAreTheMost) {
  EXPECT_EQ(parseSweep("CL=.0001:1:.0001").values.size(), 10'000u);
  EXPECT_THROW(parseSweep("CL=0:1:.0001"), ArgumentError);
}

TEST(Sweep, FixedSettingsJoinEveryStepAndAZeroKeepsTheNormalValue) {
  const Sweep sweep = parseSweep("CL=0:.5:.5,VB=6000");
  ASSERT_EQ(sweep.fixed.size(), 1u);
  const std::vector<SweepStep> steps = runSweep(sweep);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_TRUE(steps[0].keepsNormal);
  EXPECT_FALSE(steps[1].keepsNormal);
  // The step typed as 0 reports the 1 it was computed with, not the 0.
  EXPECT_EQ(steps[0].outcome.parameters[0], " 1 ");
  EXPECT_EQ(steps[0].outcome.results[0], " 5261 ");  // blood volume 6000 at normal contractility
  EXPECT_EQ(steps[1].outcome.parameters[0], " .5 ");
  EXPECT_EQ(steps[1].outcome.parameters[static_cast<std::size_t>(testing::rowsBefore("VB"))],
            " 6000 ");
}

TEST(Sweep, AFailingStepCarriesTheSimulatorsReportAndTheOthersGoOn) {
  // The increment is chosen to give just two steps, 1 and 1 + 9999999999 = 10000000000, the first
  // computed and the second failing.
  const std::vector<SweepStep> steps = runSweep(parseSweep("CAP=1:10000000000:9999999999"));
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_FALSE(steps[0].outcome.failure);
  EXPECT_EQ(steps[0].outcome.results[0], " 4828 ");
  EXPECT_EQ(steps[1].outcome.failure, "Error 11  at pgm-ctr: 20 ");
  // A failed step holds the report in place of each result, so no number can be mistaken for its
  // outcome.
  for (const Text& result : steps[1].outcome.results) EXPECT_EQ(result, *steps[1].outcome.failure);
}

}  // namespace
}  // namespace quorvel::table
