/*
 * Runs the same cases through the software format and the processor's long double and requires
 * identical result bits, first on the hand-picked edges, then on seeded random cases of each
 * operation.
 */
#include "differential.h"

#include <gtest/gtest.h>

#include <string>

#include "native_extended.h"

namespace quorvel::extendedcases {
namespace {

TEST(Differential, HandPickedEdgesAgreeWithTheHardware) {
  for (const HandPicked& edge : handPickedCases()) {
    const Result software = softwareResult(edge.c), native = nativeResult(edge.c);
    EXPECT_EQ(software, native) << edge.why << ": "
                                << describeDisagreement(edge.c, software, native);
  }
}

class RandomCases : public ::testing::TestWithParam<Operation> {};

TEST_P(RandomCases, SoftwareAgreesWithTheHardwareBitForBit) {
  constexpr std::uint64_t casesPerOperation = 100'000;  // 11 operations: 1.1 million cases
  int shown = 0;
  const std::uint64_t found =
      disagreements(GetParam(), 20261222, casesPerOperation, [&](const std::string& text) {
        // Only the first ten disagreements are printed; the returned count still takes in the
        // rest.
        if (++shown <= 10) ADD_FAILURE() << text;
      });
  EXPECT_EQ(found, 0U) << "of " << casesPerOperation;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, RandomCases, ::testing::ValuesIn(allOperations),
                         [](const auto& param) { return std::string(nameOf(param.param)); });

}  // namespace
}  // namespace quorvel::extendedcases
