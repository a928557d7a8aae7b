#pragma once

#include <ostream>

#include "table/result_grid.h"

namespace quorvel::table {

// Columns padded to their widest cell, two blanks apart.
void writeAligned(std::ostream& out, const ResultGrid& grid);

// RFC 4180: CRLF line ends, a field quoted when it holds a comma, a quote or a
// line end; cells trimmed.
void writeCsv(std::ostream& out, const ResultGrid& grid);

// A Markdown pipe table; cells trimmed.
void writeMarkdown(std::ostream& out, const ResultGrid& grid);

}  // namespace quorvel::table
