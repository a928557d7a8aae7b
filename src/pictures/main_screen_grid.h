#pragma once

// The columns of the main screen that the frame, the values and the entries share.
namespace quorvel::mainGrid {

inline constexpr int parameterValueColumn = 18;
inline constexpr int markerColumn = 25;
inline constexpr int resultLabelColumn = 37;
inline constexpr int resultValueColumn = 55;
// The section bars: the rows below each, down to the next, belong to its circulation.
inline constexpr int systemicBarRow = 7;
inline constexpr int pulmonaryBarRow = 11;

}  // namespace quorvel::mainGrid
