/*
 * Writes a ResultGrid as aligned columns, CSV or Markdown, the header first and then the rows in
 * their order. The aligned form goes over the grid twice, since no line can be padded before the
 * widest cell of each column is known.
 */
#include "table/grid_writers.h"

#include <algorithm>
#include <string_view>

namespace quorvel::table {
namespace {

template <typename EachRow>
void forEachRow(const ResultGrid& grid, EachRow each) {
  each(grid.header);
  for (const std::vector<Text>& row : grid.rows) each(row);
}

}  // namespace

void writeAligned(TextOut& out, const ResultGrid& grid) {
  // Sized by the header, so no row may have more cells than the header has.
  std::vector<std::size_t> widths(grid.header.size(), 0);
  forEachRow(grid, [&](const std::vector<Text>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  });
  forEachRow(grid, [&](const std::vector<Text>& row) {
    Text line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // A cell of 3 characters in a column 5 wide gets 5 - 3 + 2 = 4 blanks; the last cell gets
      // none.
      if (i + 1 < row.size()) line.append(widths[i] - row[i].size() + 2, ' ');
    }
    // For a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // leaves an empty line.
    out << line.substr(0, line.find_last_not_of(' ') + 1) << '\n';
  });
}

void writeCsv(TextOut& out, const ResultGrid& grid, CsvDialect dialect) {
  forEachRow(grid, [&](const std::vector<Text>& row) { out << csvRecord(row, dialect); });
}

void writeMarkdown(TextOut& out, const ResultGrid& grid) {
  const auto writeRow = [&](const std::vector<Text>& row) {
    out << '|';
    for (const Text& cell : row) out << ' ' << trimmed(cell) << " |";
    out << '\n';
  };
  writeRow(grid.header);
  out << '|';
  // The first column is aligned left, the others right.
  for (std::size_t i = 0; i < grid.header.size(); ++i) out << (i == 0 ? " --- |" : " ---: |");
  out << '\n';
  for (const std::vector<Text>& row : grid.rows) writeRow(row);
}

}  // namespace quorvel::table
