#pragma once

#include <ostream>

#include "sheet/csv_record.h"
#include "table/result_grid.h"

namespace quorvel::table {

// Columns padded to their widest cell, two blanks apart.
void writeAligned(std::ostream& out, const ResultGrid& grid);

// RFC 4180 records in the dialect given (csvRecord).
void writeCsv(std::ostream& out, const ResultGrid& grid, CsvDialect dialect);

// A Markdown pipe table; cells trimmed.
void writeMarkdown(std::ostream& out, const ResultGrid& grid);

}  // namespace quorvel::table
