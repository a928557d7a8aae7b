#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "console/console_ports.h"
#include "entry/entry_texts.h"
#include "model/parameter_set.h"
#include "pictures/main_screen_grid.h"
#include "pictures/number_format.h"
#include "pictures/result_rows.h"
#include "pty_terminal.h"

namespace quorvel::ptytest {

// The screen rows of a table's entries, in its order.
template <typename Table>
constexpr std::array<int, std::tuple_size_v<Table>> screenRowsOf(const Table& table) {
  std::array<int, std::tuple_size_v<Table>> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = table[i].screenRow;
  return rows;
}

// Where the main screen shows its values, read back as a student sees them:
// the program's own tables and grid.
inline constexpr int rowsOfAPass = static_cast<int>(parameterTable.size());
inline constexpr std::array parameterRows = screenRowsOf(parameterTable);
inline constexpr std::array resultRows = screenRowsOf(resultTable);
inline constexpr int parameterColumn = mainGrid::parameterValueColumn;
inline constexpr int resultColumn = mainGrid::resultValueColumn;
inline constexpr int markerColumn = mainGrid::markerColumn;
// Where a row's entry is typed and echoed: just after the marker.
inline constexpr int entryColumn = markerColumn + static_cast<int>(entryText::marker.size());
// The last parameter row's normal value as shown: once it is there, the first
// pass's screen is drawn.
inline const std::string lastRowNormal = formatNumber(parameterTable.back().normal);
// How many values the screen shows: a pass's notebook record has the pass, then these.
inline constexpr std::size_t valuesShown = parameterRows.size() + resultRows.size();
// Typed at the first row of the next pass: once its echo shows, the pass before
// has been computed and shown.
inline constexpr std::string_view probe = "+-+-";

// The number text at a value column without its blanks: the sign column when
// it holds "-", then the digits up to the first blank.
inline std::string shownAt(const PtyTerminal& terminal, int row, int column) {
  const std::string text = terminal.text(row, column, screenColumns - column + 1);
  const std::string body = text.substr(1, text.find(' ', 1) - 1);
  return text.front() == '-' ? "-" + body : body;
}

// The sixteen values on the screen in screen order: parameters, then results.
inline std::vector<std::string> shownValues(const PtyTerminal& terminal) {
  std::vector<std::string> values;
  for (int row : parameterRows) values.push_back(shownAt(terminal, row, parameterColumn));
  for (int row : resultRows) values.push_back(shownAt(terminal, row, resultColumn));
  return values;
}

// The report line up to the place number's end; the rest of its row keeps the picture.
inline std::string failureLine(const PtyTerminal& terminal) {
  const std::string place = "pgm-ctr: ";
  for (int row = 1; row <= screenRows; ++row) {
    const std::string text = terminal.text(row);
    const std::size_t at = text.find(place);
    if (text.rfind("Error", 0) == 0 && at != std::string::npos)
      return text.substr(0, text.find(' ', at + place.size()));
  }
  return "no failure report on the screen";
}

}  // namespace quorvel::ptytest
