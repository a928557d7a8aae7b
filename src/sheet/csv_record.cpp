#include "sheet/csv_record.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "sheet/outcome.h"

namespace quorvel {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the digits that begin `text` at `at` end.
std::size_t pastDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

// A number text as the screen writes it or a student types it: a sign,
// digits with at most one point, an exponent such as "E-002".
bool isNumber(std::string_view text) {
  const std::size_t begin = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  std::size_t end = pastDigits(text, begin);
  bool hasDigit = end > begin;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fraction = end + 1;
    end = pastDigits(text, fraction);
    hasDigit = hasDigit || end > fraction;
  }
  if (!hasDigit) return false;
  if (end < text.size() && text[end] == 'E') {
    const std::size_t sign = end + 1;
    if (sign == text.size() || (text[sign] != '-' && text[sign] != '+')) return false;
    end = pastDigits(text, sign + 1);
    if (end == sign + 1) return false;
  }
  return end == text.size();
}

// The cell with the first `from` of the number it begins with made `to`,
// where the cell so changed begins with a number.
Text withMarkOf(Text cell, char from, char to) {
  const std::size_t numberEnd = std::min(cell.find(' '), cell.size());
  const std::size_t mark = cell.find(from);
  Text changed = cell;
  if (mark < numberEnd) changed[mark] = to;
  const Text& point = to == '.' ? changed : cell;
  return isNumber(std::string_view(point).substr(0, numberEnd)) ? changed : cell;
}

Text withDecimalMark(Text cell, char mark) {
  return withMarkOf(std::move(cell), '.', mark);
}

// A comma is quoted in either dialect: a spreadsheet's import that parts
// fields at commas and semicolons alike would split "5,3" in two.
Text field(const Text& cell, CsvDialect dialect) {
  const Text text = withDecimalMark(trimmed(cell), dialect.decimalMark);
  if (text.find_first_of(Text{dialect.separator, ',', '"', '\r', '\n'}) == Text::npos) return text;
  Text quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

Text withDecimalPoint(Text cell, CsvDialect dialect) {
  return withMarkOf(std::move(cell), dialect.decimalMark, '.');
}

Text csvRecord(const std::vector<Text>& cells, CsvDialect dialect) {
  Text record;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) record += dialect.separator;
    record += field(cells[i], dialect);
  }
  return record + "\r\n";
}

}  // namespace quorvel
