#pragma once

#include <array>
#include <string_view>

#include "model/extended.h"

namespace quorvel {

// The model's input: nine binary32 fields.
struct ParameterSet {
  float leftContractility = 0;
  float rightContractility = 0;
  float systemicResistance = 0;
  float systemicArterialCapacitance = 0;
  float systemicVenousCapacitance = 0;
  float pulmonaryResistance = 0;
  float pulmonaryArterialCapacitance = 0;
  float pulmonaryVenousCapacitance = 0;
  float bloodVolume = 0;
};

// ratio: seen and typed as value / default; absolute: as the value itself.
enum class Scale { ratio, absolute };

// What the parameter column shows for a field with value p and default d.
enum class ShownValue {
  cutRatio,      // floor(p x 100 / d) / 100
  roundedRatio,  // floor(p x 100 / d + 0.5) / 100
  value,         // p
};

// The part of the circulation that a parameter or a result belongs to; none
// for the heart and the blood volume, which serve both.
enum class Circulation { none, systemic, pulmonary };

struct ParameterRow {
  int screenRow;
  Circulation circulation;
  std::string_view label;
  std::string_view symbol;  // the model's short name, as the formulas and settings write it
  float ParameterSet::*field;
  Extended normal;  // the default in its exact form: a whole number or a binary64 value
  Scale scale;
  ShownValue shown;
};

// Both circulations label their capacitance rows alike.
inline constexpr std::string_view arterialCapacitanceLabel = "ARTERIAL CAPAC.";
inline constexpr std::string_view venousCapacitanceLabel = "VENOUS CAPAC.";

// The one table of parameters, in screen order: setting defaults, showing
// values and editing all go by it.
inline constexpr std::array<ParameterRow, 9> parameterTable{{
    {5, Circulation::none, "LEFT VENTR.", "CL", &ParameterSet::leftContractility,
     Extended::whole(1000), Scale::ratio, ShownValue::cutRatio},
    {6, Circulation::none, "RIGHT VENTR.", "CR", &ParameterSet::rightContractility,
     Extended::whole(1000), Scale::ratio, ShownValue::cutRatio},
    {8, Circulation::systemic, "RESISTANCE", "RS", &ParameterSet::systemicResistance,
     Extended::binary64(0.018), Scale::ratio, ShownValue::roundedRatio},
    {9, Circulation::systemic, arterialCapacitanceLabel, "CAS",
     &ParameterSet::systemicArterialCapacitance, Extended::whole(4), Scale::ratio,
     ShownValue::cutRatio},
    {10, Circulation::systemic, venousCapacitanceLabel, "CVS",
     &ParameterSet::systemicVenousCapacitance, Extended::whole(700), Scale::ratio,
     ShownValue::cutRatio},
    {12, Circulation::pulmonary, "RESISTANCIA", "RP", &ParameterSet::pulmonaryResistance,
     Extended::binary64(0.002), Scale::ratio, ShownValue::cutRatio},
    {13, Circulation::pulmonary, arterialCapacitanceLabel, "CAP",
     &ParameterSet::pulmonaryArterialCapacitance, Extended::binary64(1.5), Scale::ratio,
     ShownValue::cutRatio},
    {14, Circulation::pulmonary, venousCapacitanceLabel, "CVP",
     &ParameterSet::pulmonaryVenousCapacitance, Extended::whole(300), Scale::ratio,
     ShownValue::cutRatio},
    {15, Circulation::none, "BLOOD VOLUME", "VB", &ParameterSet::bloodVolume, Extended::whole(5500),
     Scale::absolute, ShownValue::value},
}};

// Every field becomes its default, rounded once to binary32.
void setDefaults(ParameterSet& parameters);

}  // namespace quorvel
