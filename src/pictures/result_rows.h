#pragma once

#include <array>
#include <string_view>

#include "model/circulation.h"
#include "model/parameter_set.h"
#include "pictures/screen_texts.h"

namespace quorvel {

// How a result row cuts its value.
enum class ResultShown {
  whole,   // floor(v)
  tenths,  // floor(v x 10 + 0.5) / 10
};

struct ResultRow {
  int screenRow;
  Circulation circulation;
  std::string_view label;
  float CirculationState::*field;
  float CirculationState::*addend;  // a second field added first, or nullptr
  ResultShown shown;
};

// The result column, in the order written; the frame draws the labels from it.
inline constexpr std::array<ResultRow, 7> resultTable{{
    {4, Circulation::none, screenText::cardiacOutputLabel, &CirculationState::cardiacOutput,
     nullptr, ResultShown::whole},
    {8, Circulation::systemic, screenText::volumeLabel, &CirculationState::systemicVenousVolume,
     &CirculationState::systemicArterialVolume, ResultShown::whole},
    {9, Circulation::systemic, screenText::arterialPressureLabel,
     &CirculationState::systemicArterialPressure, nullptr, ResultShown::whole},
    {10, Circulation::systemic, screenText::venousPressureLabel,
     &CirculationState::systemicVenousPressure, nullptr, ResultShown::tenths},
    {12, Circulation::pulmonary, screenText::volumeLabel, &CirculationState::pulmonaryVenousVolume,
     &CirculationState::pulmonaryArterialVolume, ResultShown::whole},
    {13, Circulation::pulmonary, screenText::arterialPressureLabel,
     &CirculationState::pulmonaryArterialPressure, nullptr, ResultShown::tenths},
    {14, Circulation::pulmonary, screenText::venousPressureLabel,
     &CirculationState::pulmonaryVenousPressure, nullptr, ResultShown::tenths},
}};

}  // namespace quorvel
