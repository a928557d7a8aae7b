/*
 * Converts a cell with strtod; a single character left over, even a trailing blank, gives no
 * number.
 */
#include "table/cell_number.h"

#include <cstdlib>

namespace quorvel::table {

std::optional<double> cellNumber(const Text& cell) {
  if (cell.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  if (end != cell.c_str() + cell.size()) return std::nullopt;
  return value;
}

}  // namespace quorvel::table
