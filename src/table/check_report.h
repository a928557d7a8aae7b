#pragma once

#include <vector>

#include "console/text.h"
#include "table/result_grid.h"
#include "table/text_out.h"
#include "table/worksheet_check.h"

namespace quorvel::table {

struct CheckedFile {
  Text name;
  NotebookCheck check;
};

// For each file a line per task and per prediction, then the file's line;
// last the class's line: for each task, in how many files it is done.
void writeCheckReport(TextOut& out, const Worksheet& sheet, const std::vector<CheckedFile>& files);

// The same for a gradebook: a row per file (each task done, not yet or
// differs, each prediction right, wrong or blank, the tasks done), and the
// class's row of counts.
ResultGrid checkGrid(const Worksheet& sheet, const std::vector<CheckedFile>& files);

}  // namespace quorvel::table
