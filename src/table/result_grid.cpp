/*
 * Builds tables of text cells for a writer. Scenarios are computed as whole columns and then
 * turned into rows, while a sweep's steps arrive already computed and become one row each. Both
 * take their labels from passLabels and their cells from outcomeCells, whose orders must agree.
 */
#include "table/result_grid.h"

#include "sheet/labels.h"
#include "table/table_texts.h"

namespace quorvel::table {

ResultGrid scenarioGrid(const std::vector<Scenario>& scenarios) {
  ResultGrid grid;
  grid.header = {Text{}, Text(tableText::normalColumn)};
  // With no settings every parameter keeps its default, which gives the normal column.
  std::vector<std::vector<Text>> columns{outcomeCells(outcomeOf(parametersOf({})))};
  for (const Scenario& scenario : scenarios) {
    grid.header.push_back(scenario.name);
    columns.push_back(outcomeCells(outcomeOf(parametersOf(scenario.settings))));
  }
  const std::vector<Text> labels = passLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    std::vector<Text> row{labels[i]};
    // Each column needs at least as many cells as there are labels; the index is not checked.
    for (const std::vector<Text>& column : columns) row.push_back(column[i]);
    grid.rows.push_back(std::move(row));
  }
  return grid;
}

ResultGrid sweepGrid(const Sweep& sweep, const std::vector<SweepStep>& steps) {
  ResultGrid grid;
  grid.header = passLabels();
  grid.header.insert(grid.header.begin(), Text(sweep.row->symbol) + Text(tableText::typedSuffix));
  for (const SweepStep& step : steps) {
    std::vector<Text> row = outcomeCells(step.outcome);
    row.insert(row.begin(),
               step.keepsNormal ? step.typed + Text(tableText::keepsNormalMark) : step.typed);
    grid.rows.push_back(std::move(row));
  }
  return grid;
}

}  // namespace quorvel::table
