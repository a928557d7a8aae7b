#pragma once

#include "model/parameter_set.h"

// The columns and rows of the main screen that the frame, the values and the
// entries share; the parameters' and results' own rows are in their tables.
namespace quorvel::mainGrid {

inline constexpr int parameterValueColumn = 18;
inline constexpr int markerColumn = 25;
inline constexpr int resultLabelColumn = 37;
inline constexpr int resultValueColumn = 55;
// The section bars: the rows below each, down to the next, belong to its circulation.
inline constexpr int systemicBarRow = 7;
inline constexpr int pulmonaryBarRow = 11;
// The label rows: from the contractility rows' heading to the last parameter's row.
inline constexpr int contractilityHeadingRow = 4;
inline constexpr int lastLabelRow = parameterTable.back().screenRow;

// Whether a row of that circulation stands in its section.
constexpr bool inSectionOf(Circulation circulation, int row) {
  switch (circulation) {
    case Circulation::systemic:
      return row > systemicBarRow && row < pulmonaryBarRow;
    case Circulation::pulmonary:
      return row > pulmonaryBarRow;
    case Circulation::none:
      break;
  }
  return true;
}

}  // namespace quorvel::mainGrid
