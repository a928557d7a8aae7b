/*
 * Compares a notebook's rows and handed-in predictions with a worksheet's key. checkNotebook goes
 * through the tasks in order: checkTask looks for rows that have the task's settings and compares
 * the asked results, and a prediction, where the task has one, is compared with the key's answer.
 * Cells are compared as shown text, not as numbers.
 */
#include "table/worksheet_check.h"

#include <algorithm>
#include <cctype>

#include "table/worksheet_texts.h"

namespace quorvel::table {
namespace {

bool meets(const std::vector<Text>& row, const TaskKey& key) {
  // Compares as many cells as the key shows, from the start of the row, so a row must be at least
  // that long.
  return std::equal(key.shown.begin(), key.shown.end(), row.begin());
}

// The first result the task asks whose cell is not the key's, or nothing.
std::optional<std::size_t> firstDifference(const std::vector<Text>& row, const Task& task,
                                           const TaskKey& key) {
  for (std::size_t result : task.asked)
    if (row[parameterTable.size() + result] != key.results[result]) return result;
  return std::nullopt;
}

Text askedResults(const std::vector<Text>& row, const Task& task) {
  Text text;
  for (std::size_t result : task.asked)
    text +=
        (text.empty() ? "" : ", ") + resultName(result) + " " + row[parameterTable.size() + result];
  return text;
}

TaskCheck checkTask(const Task& task, const TaskKey& key, const NotebookContents& notebook) {
  TaskCheck check;
  // One row with the right results makes the task done, even after rows that differ. Otherwise the
  // first differing row is the one reported, and with no row of these settings the default check
  // is returned.
  for (const std::vector<Text>& row : notebook.rows) {
    if (!meets(row, key)) continue;
    const std::optional<std::size_t> difference = firstDifference(row, task, key);
    if (!difference) return {TaskState::done, askedResults(row, task)};
    if (check.state == TaskState::differs) continue;
    check = {TaskState::differs, resultName(*difference) + " " +
                                     row[parameterTable.size() + *difference] +
                                     Text(worksheetText::keyIs) + key.results[*difference] +
                                     Text(worksheetText::differsWhy)};
  }
  return check;
}

Text folded(const Text& answer) {
  Text text;
  // Small letters and no outer blanks, so " Up " is compared as "up"; the key's answer has to be
  // in small letters to match.
  for (char c : answer) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t first = text.find_first_not_of(' ');
  if (first == Text::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::size_t NotebookCheck::done() const {
  return static_cast<std::size_t>(
      std::count_if(tasks.begin(), tasks.end(),
                    [](const TaskCheck& task) { return task.state == TaskState::done; }));
}

std::size_t NotebookCheck::right() const {
  return static_cast<std::size_t>(std::count_if(predictions.begin(), predictions.end(),
                                                [](const PredictionCheck& p) { return p.right; }));
}

NotebookCheck checkNotebook(const Worksheet& sheet, const std::vector<TaskKey>& keys,
                            const NotebookContents& notebook) {
  NotebookCheck check;
  check.hasPredictions = !notebook.predictions.empty();
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i) {
    // The keys run parallel to the tasks, so there must be at least one for each task.
    check.tasks.push_back(checkTask(sheet.tasks[i], keys[i], notebook));
    if (!sheet.tasks[i].prediction) continue;
    PredictionCheck prediction{i, std::nullopt, false};
    // The last answer for a task counts: a page may hand in a changed mind.
    for (const HandedInPrediction& handed : notebook.predictions)
      if (handed.task == i + 1) prediction.answer = folded(handed.answer);
    // A missing answer counts as not right. The key must hold an answer for each task with a
    // prediction, as it is read here without a test.
    prediction.right = prediction.answer && *prediction.answer == *keys[i].answer;
    check.predictions.push_back(prediction);
  }
  return check;
}

}  // namespace quorvel::table
