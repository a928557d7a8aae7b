#include "model/parameter_set.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "support/extended_values.h"

namespace quorvel {
namespace {

TEST(ParameterSet, DefaultsAreTheTableRoundedOnceToBinary32) {
  struct Case {
    float ParameterSet::*field;
    float value;
  };
  const std::vector<Case> cases = {
      {&ParameterSet::leftContractility, 1000.0f},
      {&ParameterSet::rightContractility, 1000.0f},
      {&ParameterSet::systemicResistance, 0.017999999225139617919921875f},
      {&ParameterSet::systemicArterialCapacitance, 4.0f},
      {&ParameterSet::systemicVenousCapacitance, 700.0f},
      {&ParameterSet::pulmonaryResistance, 0.00200000009499490261077880859375f},
      {&ParameterSet::pulmonaryArterialCapacitance, 1.5f},
      {&ParameterSet::pulmonaryVenousCapacitance, 300.0f},
      {&ParameterSet::bloodVolume, 5500.0f},
  };
  // A parameter added to the table is added here too, with its default.
  ASSERT_EQ(cases.size(), parameterTable.size()) << "a field's default is missing here";
  ParameterSet parameters;
  setDefaults(parameters);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(parameters.*cases[i].field, cases[i].value) << parameterTable[i].symbol;
}

// Every field has its one row: a field without a row would never be set, shown or typed.
TEST(ParameterSet, EachFieldHasOneRowOfTheTable) {
  static_assert(sizeof(ParameterSet) == parameterTable.size() * sizeof(float),
                "every field of ParameterSet has its row in parameterTable");
  for (std::size_t i = 0; i < parameterTable.size(); ++i)
    for (std::size_t j = i + 1; j < parameterTable.size(); ++j)
      EXPECT_NE(parameterTable[i].field, parameterTable[j].field)
          << parameterTable[i].symbol << " and " << parameterTable[j].symbol;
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
