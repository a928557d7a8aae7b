/*
 * Turns the checks of a class's notebooks into two forms: lines written straight to the output,
 * and a ResultGrid returned to the caller. Both take their state words, verdicts and counts from
 * the same helpers, so the two agree. Tasks are matched by position: entry i of a file's check
 * belongs to task i of the worksheet, so each CheckedFile must hold a check made against that same
 * Worksheet.
 */
#include "table/check_report.h"

#include <algorithm>
#include <string>

#include "table/worksheet_texts.h"

namespace quorvel::table {
namespace {

std::string_view stateWord(TaskState state) {
  switch (state) {
    case TaskState::done:
      return worksheetText::done;
    case TaskState::differs:
      return worksheetText::differs;
    case TaskState::notYet:
      break;
  }
  // Reached by notYet and by a value outside the enumeration, so there is a word in either case.
  return worksheetText::notYet;
}

// Tasks are indexed from 0 in the code and numbered from 1 for the reader: index 0 gives number 1.
Text taskName(std::size_t task) {
  return Text(worksheetText::taskWord) + " " + std::to_string(task + 1);
}

Text predictionName(std::size_t task) {
  return Text(worksheetText::predictionHeading) + " " + std::to_string(task + 1);
}

Text question(const Prediction& prediction) {
  return resultName(prediction.result) + Text(worksheetText::againstWord) +
         Text(prediction.againstPrevious ? worksheetText::previousWord : worksheetText::normalWord);
}

// An unanswered prediction has a word of its own and does not read as wrong; `right` counts only
// once there is an answer.
std::string_view verdict(const PredictionCheck& prediction) {
  if (!prediction.answer) return worksheetText::noAnswer;
  return prediction.right ? worksheetText::right : worksheetText::wrong;
}

// Only lengthens: a text at or beyond the width comes back whole, so it pushes the rest of its
// line along and is not cut.
Text padded(Text text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The task index is not checked against the file's list, so each check needs an entry for it. With
// no files the count is 0.
std::size_t doneIn(const std::vector<CheckedFile>& files, std::size_t task) {
  return static_cast<std::size_t>(std::count_if(
      files.begin(), files.end(),
      [&](const CheckedFile& file) { return file.check.tasks[task].state == TaskState::done; }));
}

Text fileLine(const Worksheet& sheet, const CheckedFile& file) {
  Text line = file.name + ": " + std::to_string(file.check.done()) + " of " +
              std::to_string(sheet.tasks.size()) + " tasks done";
  if (file.check.hasPredictions)
    line += ", " + std::to_string(file.check.right()) + " of " +
            std::to_string(file.check.predictions.size()) + " predictions right";
  return line;
}

void writeFile(TextOut& out, const Worksheet& sheet, const CheckedFile& file) {
  // The state words line up behind the longest settings text and two blanks: with texts of 5 and 8
  // characters, both are padded to 10.
  std::size_t width = 0;
  for (const Task& task : sheet.tasks) width = std::max(width, task.settingsText.size());
  out << file.name << '\n';
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i) {
    const TaskCheck& task = file.check.tasks[i];
    out << "  " << padded(taskName(i), 9) << padded(sheet.tasks[i].settingsText, width + 2)
        << stateWord(task.state);
    if (!task.detail.empty()) out << ": " << task.detail;
    out << '\n';
  }
  if (file.check.hasPredictions)
    for (const PredictionCheck& prediction : file.check.predictions) {
      // prediction.task must be the index of a task that has a prediction, as the sheet's
      // prediction is dereferenced without a test.
      out << "  " << predictionName(prediction.task) << "  "
          << question(*sheet.tasks[prediction.task].prediction) << ": ";
      if (prediction.answer) out << *prediction.answer << ", ";
      out << verdict(prediction) << '\n';
    }
  out << fileLine(sheet, file) << "\n\n";
}

}  // namespace

void writeCheckReport(TextOut& out, const Worksheet& sheet, const std::vector<CheckedFile>& files) {
  for (const CheckedFile& file : files) writeFile(out, sheet, file);
  out << worksheetText::classRow << " (" << std::to_string(files.size())
      << (files.size() == 1 ? " file" : " files") << "):";
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i)
    out << (i ? ", " : " ") << taskName(i) << " done in " << std::to_string(doneIn(files, i));
  out << '\n';
}

// The sheet sets the header, but each file's check sets its row. For the cells to fall under their
// headings, check.predictions must hold one entry for each task with a prediction, in task order.
ResultGrid checkGrid(const Worksheet& sheet, const std::vector<CheckedFile>& files) {
  ResultGrid grid;
  grid.header.push_back(Text(worksheetText::fileHeading));
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i) grid.header.push_back(taskName(i));
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i)
    if (sheet.tasks[i].prediction) grid.header.push_back(predictionName(i));
  grid.header.push_back(Text(worksheetText::doneHeading));
  for (const CheckedFile& file : files) {
    std::vector<Text> row{file.name};
    for (const TaskCheck& task : file.check.tasks) row.push_back(Text(stateWord(task.state)));
    // An unanswered prediction is an empty cell here, where the written report prints its words
    // for no answer.
    for (const PredictionCheck& prediction : file.check.predictions)
      row.push_back(prediction.answer ? Text(verdict(prediction)) : Text());
    row.push_back(std::to_string(file.check.done()));
    grid.rows.push_back(std::move(row));
  }
  std::vector<Text> total{Text(worksheetText::classRow)};
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i)
    total.push_back(std::to_string(doneIn(files, i)));
  for (std::size_t i = 0; i < sheet.tasks.size(); ++i) {
    if (!sheet.tasks[i].prediction) continue;
    std::size_t right = 0;
    // Each prediction adds 1 or 0: with three files, two of them right on task i, the total is 2.
    for (const CheckedFile& file : files)
      for (const PredictionCheck& prediction : file.check.predictions)
        right += prediction.task == i && prediction.right;
    total.push_back(std::to_string(right));
  }
  // The class has no total of tasks done; the empty cell keeps its row as long as the header.
  total.push_back({});
  grid.rows.push_back(std::move(total));
  return grid;
}

}  // namespace quorvel::table
