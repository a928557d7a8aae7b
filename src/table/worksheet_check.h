#pragma once

#include <optional>
#include <vector>

#include "console/text.h"
#include "sheet/notebook_reading.h"
#include "table/worksheet.h"
#include "table/worksheet_key.h"

namespace quorvel::table {

enum class TaskState { notYet, done, differs };

struct TaskCheck {
  TaskState state = TaskState::notYet;
  // done: the asked results as "CARDIAC OUTPUT 3808, ..."; differs: the first
  // result that is not the key's, with the key's and the reason.
  Text detail;
};

// A task's prediction, where the task has one: the answer handed in, if any.
struct PredictionCheck {
  std::size_t task;  // an index into the worksheet's tasks
  std::optional<Text> answer;
  bool right = false;
};

struct NotebookCheck {
  std::vector<TaskCheck> tasks;
  std::vector<PredictionCheck> predictions;
  bool hasPredictions = false;  // the file handed in any
  std::size_t done() const;
  std::size_t right() const;
};

// A row meets a task when its nine parameter cells are the key's; the task is
// done when one such row has the key's results for all it asks, differs when
// rows meet it but none has them, not yet when none meets it.
NotebookCheck checkNotebook(const Worksheet& sheet, const std::vector<TaskKey>& keys,
                            const NotebookContents& notebook);

}  // namespace quorvel::table
