#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pty_terminal.h"

namespace quorvel::ptytest {

// Where the main screen shows its values, read back as a student sees them.
inline constexpr int rowsOfAPass = 9;
inline constexpr std::array<int, rowsOfAPass> parameterRows{5, 6, 8, 9, 10, 12, 13, 14, 15};
inline constexpr std::array<int, 7> resultRows{4, 8, 9, 10, 12, 13, 14};
inline constexpr int parameterColumn = 18, resultColumn = 55, markerColumn = 25;
// Typed at the first row of the next pass: once its echo shows, the pass before
// has been computed and shown.
inline constexpr std::string_view probe = "+-+-";

// The number text at a value column without its blanks: the sign column when
// it holds "-", then the digits up to the first blank.
inline std::string shownAt(const PtyTerminal& terminal, int row, int column) {
  const std::string text = terminal.text(row, column, 80 - column + 1);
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
  for (int row = 1; row <= 25; ++row) {
    const std::string text = terminal.text(row);
    const std::size_t at = text.find(place);
    if (text.rfind("Error", 0) == 0 && at != std::string::npos)
      return text.substr(0, text.find(' ', at + place.size()));
  }
  return "no failure report on the screen";
}

}  // namespace quorvel::ptytest
