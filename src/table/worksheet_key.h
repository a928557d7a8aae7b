#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "console/text.h"
#include "pictures/result_rows.h"
#include "table/result_grid.h"
#include "table/worksheet.h"

namespace quorvel::table {

// What a task's row shows, found by storing its settings and showing them as
// the program does: a row is never recomputed from its own cells, since the
// screen shows a stored value, not the typed one (RP typed 1.1 shows 1.09).
struct TaskKey {
  std::array<Text, parameterTable.size()> shown;  // the parameter cells of the task's row
  std::array<Text, resultTable.size()> results;   // its result cells (a failure's report)
  std::optional<Text> answer;                     // the prediction's: up, down or the same
};

// One key per task. A prediction compared with a failed computation is an
// ArgumentError naming its line in `fileName`.
std::vector<TaskKey> worksheetKey(const Worksheet& sheet, std::string_view fileName);

// The answer key as a table: the task, its settings (with what a setting
// shows where that is not what is typed), each result asked by any task,
// and the prediction's answer.
ResultGrid keyGrid(const Worksheet& sheet, const std::vector<TaskKey>& keys);

// One line for each pair of tasks whose rows show the same parameters.
std::vector<Text> lookAlikeWarnings(const Worksheet& sheet, const std::vector<TaskKey>& keys,
                                    std::string_view fileName);

}  // namespace quorvel::table
