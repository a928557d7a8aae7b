/*
 * Builds the notice's lines from the size the screen needs and the window's own size.
 */
#include "console/size_notice.h"

#include "console/console_ports.h"

namespace quorvel {

namespace {

// Columns go first: 25 rows and 80 columns give "80x25".
std::string sizeText(int rows, int columns) {
  return std::to_string(columns) + "x" + std::to_string(rows);
}

}  // namespace

std::vector<std::string> sizeNoticeLines(int rows, int columns) {
  return {sizeText(screenRows, screenColumns) + " needed, this window is " +
              sizeText(rows, columns) + ".",
          "Make the window larger;", "until then keys are refused and", "* ends the program."};
}

}  // namespace quorvel
