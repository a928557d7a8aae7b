/*
 * Arranges outcomes as tables in two directions: a scenario fills a column, a sweep step fills a
 * row. Both rest on cellsOf and rowLabels listing parameters first and results second, in table
 * order, so that index i means the same quantity in each. A change to one order needs the same
 * change in the other.
 */
#include "table/result_grid.h"

#include "table/labels.h"
#include "table/table_texts.h"

namespace quorvel::table {
namespace {

// Cuts trailing blanks only; the leading one is the sign column, which keeps numbers aligned.
Text cellOf(const Text& screenText) {
  return screenText.substr(0, screenText.find_last_not_of(' ') + 1);
}

std::vector<Text> cellsOf(const Outcome& outcome) {
  std::vector<Text> cells;
  for (const Text& text : outcome.parameters) cells.push_back(cellOf(text));
  // A failure report has no sign column; one blank lines it up with the numbers.
  for (const Text& text : outcome.results) {
    cells.push_back(cellOf(text));
    if (outcome.failure) cells.back().insert(0, 1, ' ');
  }
  return cells;
}

std::vector<Text> rowLabels() {
  std::vector<Text> labels;
  for (const ParameterRow& row : parameterTable) labels.push_back(parameterLabel(row));
  for (const ResultRow& row : resultTable) labels.push_back(resultLabel(row));
  return labels;
}

}  // namespace

ResultGrid scenarioGrid(const std::vector<Scenario>& scenarios) {
  ResultGrid grid;
  grid.header = {Text{}, Text(tableText::normalColumn)};
  // No settings means all defaults, which makes the first column of values the normal one.
  std::vector<std::vector<Text>> columns{cellsOf(outcomeOf(parametersOf({})))};
  for (const Scenario& scenario : scenarios) {
    grid.header.push_back(scenario.name);
    columns.push_back(cellsOf(outcomeOf(parametersOf(scenario.settings))));
  }
  const std::vector<Text> labels = rowLabels();
  // Turns columns into rows: row i takes its label, then cell i of each column, the normal values
  // first.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    std::vector<Text> row{labels[i]};
    for (const std::vector<Text>& column : columns) row.push_back(column[i]);
    grid.rows.push_back(std::move(row));
  }
  return grid;
}

ResultGrid sweepGrid(const Sweep& sweep, const std::vector<SweepStep>& steps) {
  ResultGrid grid;
  grid.header = rowLabels();
  // The typed value heads the row labels here, matching the cell put in front of each step's row
  // below.
  grid.header.insert(grid.header.begin(), Text(sweep.row->symbol) + Text(tableText::typedSuffix));
  for (const SweepStep& step : steps) {
    std::vector<Text> row = cellsOf(step.outcome);
    row.insert(row.begin(),
               step.keepsNormal ? step.typed + Text(tableText::keepsNormalMark) : step.typed);
    grid.rows.push_back(std::move(row));
  }
  return grid;
}

Text trimmed(const Text& cell) {
  const std::size_t first = cell.find_first_not_of(' ');
  // An all-blank cell has no first character to cut from, so it ends here. For "  12 " the cut
  // starts at 2 and has length 3 - 2 + 1 = 2.
  if (first == Text::npos) return {};
  return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

}  // namespace quorvel::table
