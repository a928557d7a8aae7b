#pragma once

#include <string>
#include <vector>

#include "console/text.h"
#include "sheet/notebook_reading.h"
#include "table/request.h"
#include "table/text_file.h"
#include "table/text_out.h"
#include "table/worksheet.h"

namespace quorvel::table {

struct NamedFile {
  std::string name;
  ReadFile file;
};

// What a worksheet request leaves for standard error: warnings, and each
// notebook that was skipped, which makes the run end with status 1.
struct WorksheetMessages {
  std::vector<Text> lines;
  bool skipped = false;
};

// The sheet, the key or the check of the worksheet `worksheet` (its file's
// text) to `out`; for a check, of `notebooks`. A bad worksheet is an
// ArgumentError, thrown before anything is written.
WorksheetMessages answerWorksheet(const Request& request, const NamedFile& worksheet,
                                  const std::vector<NamedFile>& notebooks, TextOut& out);

}  // namespace quorvel::table
