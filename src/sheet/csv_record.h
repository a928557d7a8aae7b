#pragma once

#include <vector>

#include "console/text.h"

namespace quorvel {

// How a CSV file parts its fields and writes a number's point. Spreadsheets
// in comma-decimal languages read "1.5" as text; their own files part
// fields with ";" and write "1,5".
struct CsvDialect {
  char separator;
  char decimalMark;
};
inline constexpr CsvDialect pointCsv{',', '.'};
inline constexpr CsvDialect commaCsv{';', ','};

// One RFC 4180 record, CRLF ended: each cell trimmed, quoted when it holds
// the separator, a comma, a quote or a line end. A cell that begins with a number
// (".5", "-1.5E+017", "0 (keeps normal)") has that number's point written
// as the dialect's decimal mark; labels and failure reports keep theirs.
Text csvRecord(const std::vector<Text>& cells, CsvDialect dialect);

// A cell read from a file in `dialect` as the point form writes it: the
// number it begins with takes its point back.
Text withDecimalPoint(Text cell, CsvDialect dialect);

}  // namespace quorvel
