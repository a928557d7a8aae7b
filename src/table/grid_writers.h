#pragma once

#include "sheet/csv_record.h"
#include "table/result_grid.h"
#include "table/text_out.h"

namespace quorvel::table {

// Columns padded to their widest cell, two blanks apart.
void writeAligned(TextOut& out, const ResultGrid& grid);

// RFC 4180 records in the dialect given (csvRecord).
void writeCsv(TextOut& out, const ResultGrid& grid, CsvDialect dialect);

// A Markdown pipe table; cells trimmed.
void writeMarkdown(TextOut& out, const ResultGrid& grid);

}  // namespace quorvel::table
