#pragma once

#include <array>
#include <string_view>

#include "model/circulation.h"
#include "pictures/screen_texts.h"

namespace quorvel {

// How a result row cuts its value.
enum class ResultShown {
  whole,   // floor(v)
  tenths,  // floor(v x 10 + 0.5) / 10
};

struct ResultRow {
  int screenRow;
  std::string_view label;
  float CirculationState::*field;
  float CirculationState::*addend;  // a second field added first, or nullptr
  ResultShown shown;
};

// The result column, in the order written; the frame draws the labels from it.
inline constexpr std::array<ResultRow, 7> resultTable{{
    {4, screenText::cardiacOutputLabel, &CirculationState::cardiacOutput, nullptr,
     ResultShown::whole},
    {8, screenText::volumeLabel, &CirculationState::systemicVenousVolume,
     &CirculationState::systemicArterialVolume, ResultShown::whole},
    {9, screenText::arterialPressureLabel, &CirculationState::systemicArterialPressure, nullptr,
     ResultShown::whole},
    {10, screenText::venousPressureLabel, &CirculationState::systemicVenousPressure, nullptr,
     ResultShown::tenths},
    {12, screenText::volumeLabel, &CirculationState::pulmonaryVenousVolume,
     &CirculationState::pulmonaryArterialVolume, ResultShown::whole},
    {13, screenText::arterialPressureLabel, &CirculationState::pulmonaryArterialPressure, nullptr,
     ResultShown::tenths},
    {14, screenText::venousPressureLabel, &CirculationState::pulmonaryVenousPressure, nullptr,
     ResultShown::tenths},
}};

}  // namespace quorvel
