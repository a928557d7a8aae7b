#include "differential.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel::extendedcases {
namespace {

class Differential : public ::testing::TestWithParam<Operation> {};

TEST_P(Differential, SoftwareAgreesWithTheHardwareBitForBit) {
  constexpr std::uint64_t casesPerOperation = 100'000;  // 11 operations: 1.1 million cases
  int shown = 0;
  const std::uint64_t found =
      disagreements(GetParam(), 20261222, casesPerOperation, [&](const std::string& text) {
        if (++shown <= 10) ADD_FAILURE() << text;
      });
  EXPECT_EQ(found, 0U) << "of " << casesPerOperation;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, Differential, ::testing::ValuesIn(allOperations),
                         [](const auto& param) { return std::string(nameOf(param.param)); });

}  // namespace
}  // namespace quorvel::extendedcases
