/*
 * Works out the cells each task's row would show, then turns these keys into the answer table and
 * the look-alike warnings. worksheetKey comes first; keyGrid and lookAlikeWarnings take its vector
 * and pair keys[i] with sheet.tasks[i], so the keys must be those of the same sheet in the same
 * order. Answers and warnings are judged on shown text, so values that differ beyond what is shown
 * count as equal.
 */
#include "table/worksheet_key.h"

#include <algorithm>
#include <string>

#include "sheet/outcome.h"
#include "table/argument_error.h"
#include "table/cell_number.h"
#include "table/worksheet_texts.h"

namespace quorvel::table {
namespace {

TaskKey keyOf(const std::vector<Setting>& settings) {
  // One row of cells holds the parameters first and the results straight after, so the second loop
  // starts at shown.size(). No settings at all gives the normal row.
  const std::vector<Text> cells = outcomeCells(outcomeOf(parametersOf(settings)));
  TaskKey key;
  for (std::size_t i = 0; i < key.shown.size(); ++i) key.shown[i] = trimmed(cells[i]);
  for (std::size_t i = 0; i < key.results.size(); ++i)
    key.results[i] = trimmed(cells[key.shown.size() + i]);
  return key;
}

Text answerOf(const TaskKey& key, const TaskKey& before, const Prediction& prediction,
              std::string_view fileName) {
  // The shown cells are read back as numbers, so 3808 against 4828 is down. A cell that holds a
  // failure's report has no number and ends in the error below.
  const std::optional<double> now = cellNumber(key.results[prediction.result]);
  const std::optional<double> then = cellNumber(before.results[prediction.result]);
  if (!now || !then)
    throw ArgumentError(Text(fileName) + ", line " + std::to_string(prediction.line) + ": " +
                        Text(worksheetText::failedComparison));
  if (*now > *then) return Text(worksheetText::up);
  if (*now < *then) return Text(worksheetText::down);
  return Text(worksheetText::same);
}

// The row must point into parameterTable itself; a pointer to a copy would give a meaningless
// index.
std::size_t indexOf(const ParameterRow* row) {
  return static_cast<std::size_t>(row - parameterTable.data());
}

// "CL=.5,RP=1.1 (RP shows 1.09)".
Text settingsCell(const Task& task, const TaskKey& key) {
  Text notes;
  for (const Setting& setting : task.settings) {
    const Text& shown = key.shown[indexOf(setting.row)];
    if (shown == setting.entry) continue;
    notes += (notes.empty() ? "" : ", ") + Text(setting.row->symbol) + Text(worksheetText::shows) +
             shown;
  }
  return notes.empty() ? task.settingsText : task.settingsText + " (" + notes + ")";
}

Text predictionCell(const Task& task, const TaskKey& key) {
  if (!task.prediction) return {};
  // Needs the answer that worksheetKey stores for each task with a prediction.
  return resultName(task.prediction->result) + Text(worksheetText::againstWord) +
         Text(task.prediction->againstPrevious ? worksheetText::previousWord
                                               : worksheetText::normalWord) +
         ": " + *key.answer;
}

}  // namespace

std::vector<TaskKey> worksheetKey(const Worksheet& sheet, std::string_view fileName) {
  const TaskKey normal = keyOf({});
  std::vector<TaskKey> keys;
  for (const Task& task : sheet.tasks) {
    TaskKey key = keyOf(task.settings);
    // The task's own key is not yet pushed, so keys.back() is the task before it. The first task
    // therefore must not compare with the previous one.
    if (task.prediction)
      key.answer = answerOf(key, task.prediction->againstPrevious ? keys.back() : normal,
                            *task.prediction, fileName);
    keys.push_back(std::move(key));
  }
  return keys;
}

ResultGrid keyGrid(const Worksheet& sheet, const std::vector<TaskKey>& keys) {
  std::vector<std::size_t> asked;
  // Going through the results rather than the tasks gives each asked result one column, in the
  // table's order.
  for (std::size_t result = 0; result < resultTable.size(); ++result)
    if (std::any_of(sheet.tasks.begin(), sheet.tasks.end(), [&](const Task& task) {
          return std::find(task.asked.begin(), task.asked.end(), result) != task.asked.end();
        }))
      asked.push_back(result);
  ResultGrid grid;
  grid.header = {Text(worksheetText::taskWord), Text(worksheetText::settingsHeading)};
  for (std::size_t result : asked) grid.header.push_back(resultName(result));
  grid.header.push_back(Text(worksheetText::predictionHeading));
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i) {
    const Task& task = sheet.tasks[i];
    std::vector<Text> row{std::to_string(i + 1), settingsCell(task, keys[i])};
    for (std::size_t result : asked) {
      const bool isAsked =
          std::find(task.asked.begin(), task.asked.end(), result) != task.asked.end();
      // A result this task does not ask leaves an empty cell, which keeps the row as wide as the
      // header.
      row.push_back(isAsked ? keys[i].results[result] : Text());
    }
    row.push_back(predictionCell(task, keys[i]));
    grid.rows.push_back(std::move(row));
  }
  return grid;
}

std::vector<Text> lookAlikeWarnings(const Worksheet& sheet, const std::vector<TaskKey>& keys,
                                    std::string_view fileName) {
  std::vector<Text> warnings;
  // With j below i each pair is met once, at the later task's line: three tasks alike give 2 with
  // 1, 3 with 1 and 3 with 2.
  for (std::size_t i = 0; i < keys.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (keys[i].shown == keys[j].shown)
        warnings.push_back(Text(fileName) + ", line " + std::to_string(sheet.tasks[i].line) +
                           ": task " + std::to_string(i + 1) + " shows the parameters of task " +
                           std::to_string(j + 1) + Text(worksheetText::lookAlike));
  return warnings;
}

}  // namespace quorvel::table
