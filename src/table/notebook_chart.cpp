#include "table/notebook_chart.h"

#include <algorithm>
#include <cstdlib>

#include "model/parameter_set.h"
#include "pictures/screen_texts.h"
#include "sheet/labels.h"
#include "sheet/notebook.h"
#include "table/settings.h"
#include "table/table_texts.h"

namespace quorvel::table {
namespace {

constexpr std::size_t firstResult = 1 + parameterTable.size();
constexpr std::size_t rowWidth = firstResult + resultTable.size();

// A cell's number; nothing for a cell that is no number (a failure report).
std::optional<double> numberIn(const Text& cell) {
  if (cell.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  if (end != cell.c_str() + cell.size()) return std::nullopt;
  return value;
}

std::optional<std::array<double, resultTable.size()>> resultsIn(const std::vector<Text>& row) {
  std::array<double, resultTable.size()> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::optional<double> value = numberIn(row[firstResult + i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  return values;
}

// The column's heading: the Pass, or the parameter's label.
Text columnLabel(std::size_t across) {
  return across == 0 ? Text(passHeading) : parameterLabel(parameterTable[across - 1]);
}

Text acrossLabel(std::size_t across) {
  const bool ratio = across > 0 && parameterTable[across - 1].scale == Scale::ratio;
  return columnLabel(across) + Text(ratio ? tableText::shownRatioAxis : "");
}

}  // namespace

Chart notebookChart(const std::vector<std::vector<Text>>& rows, std::size_t across,
                    std::optional<std::size_t> result) {
  Chart chart{
      Text(screenText::productLine) + Text(tableText::notebookChartTitle) + columnLabel(across),
      {},
      acrossLabel(across),
      {},
      {},
      {},
      {},
      std::nullopt,
      std::nullopt};
  if (result)
    chart.results.push_back(*result);
  else
    for (std::size_t i = 0; i < resultTable.size(); ++i) chart.results.push_back(i);
  std::size_t shown = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<Text>& row = rows[i];
    const std::optional<double> at = row.size() == rowWidth ? numberIn(row[across]) : std::nullopt;
    if (!at) continue;
    ++shown;
    chart.points.push_back({*at, false, resultsIn(row)});
    if (!chart.points.back().results)
      chart.failures.push_back(Text(passHeading) + " " + row[0] + ": " + row[firstResult]);
  }
  std::stable_sort(chart.points.begin(), chart.points.end(),
                   [](const ChartPoint& a, const ChartPoint& b) { return a.across < b.across; });
  chart.subtitle = std::to_string(shown) + Text(tableText::rowsWord);
  const Outcome normal = outcomeOf(parametersOf({}));
  chart.normalResults = chartResults(normal);
  if (across > 0) chart.normalAcross = numberIn(trimmed(normal.parameters[across - 1]));
  return chart;
}

}  // namespace quorvel::table
