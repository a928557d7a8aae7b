#include "model/parameter_set.h"

#include <gtest/gtest.h>

#include "support/extended_values.h"

namespace quorvel {
namespace {

TEST(ParameterSet, DefaultsAreTheTableRoundedOnceToBinary32) {
  ParameterSet parameters;
  setDefaults(parameters);
  EXPECT_EQ(parameters.leftContractility, 1000.0f);
  EXPECT_EQ(parameters.rightContractility, 1000.0f);
  EXPECT_EQ(parameters.systemicResistance, 0.017999999225139617919921875f);
  EXPECT_EQ(parameters.systemicArterialCapacitance, 4.0f);
  EXPECT_EQ(parameters.systemicVenousCapacitance, 700.0f);
  EXPECT_EQ(parameters.pulmonaryResistance, 0.00200000009499490261077880859375f);
  EXPECT_EQ(parameters.pulmonaryArterialCapacitance, 1.5f);
  EXPECT_EQ(parameters.pulmonaryVenousCapacitance, 300.0f);
  EXPECT_EQ(parameters.bloodVolume, 5500.0f);
}

TEST(ParameterSet, InexactDefaultsKeepTheirBinary64Form) {
  // The shown ratios and typed values go by the binary64 decimals, which the
  // stored binary32 values straddle.
  const ParameterRow& systemic = parameterTable[2];
  const ParameterRow& pulmonary = parameterTable[5];
  ASSERT_EQ(systemic.field, &ParameterSet::systemicResistance);
  ASSERT_EQ(pulmonary.field, &ParameterSet::pulmonaryResistance);
  EXPECT_EQ(systemic.normal, Extended::binary64(0.018));
  EXPECT_EQ(pulmonary.normal, Extended::binary64(0.002));

  ParameterSet parameters;
  setDefaults(parameters);
  EXPECT_LT(Extended::binary32(parameters.systemicResistance), systemic.normal);
  EXPECT_GT(Extended::binary32(parameters.pulmonaryResistance), pulmonary.normal);
}

}  // namespace
}  // namespace quorvel
