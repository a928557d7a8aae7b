#include "table/notebook_chart.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "model/parameter_set.h"
#include "pictures/screen_texts.h"
#include "sheet/labels.h"
#include "sheet/notebook.h"
#include "table/cell_number.h"
#include "table/settings.h"
#include "table/table_texts.h"

namespace quorvel::table {
namespace {

constexpr std::size_t firstResult = 1 + parameterTable.size();
constexpr std::size_t rowWidth = firstResult + resultTable.size();

std::optional<std::array<double, resultTable.size()>> resultsIn(const std::vector<Text>& row) {
  std::array<double, resultTable.size()> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::optional<double> value = cellNumber(row[firstResult + i]);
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

// The rows that one line joins: across the Pass, a run's (a Pass 0 starts
// the next); across a parameter, those that share every other parameter.
// Each key holds what the line is known by: its run, or the other
// parameters' cells (the Pass and the one across left empty).
class Lines {
 public:
  explicit Lines(std::size_t across) : across_(across) {}

  std::size_t lineOf(const std::vector<Text>& row) {
    std::vector<Text> key(firstResult);
    if (across_ == 0) {
      if (row[0] == "0" || runs_ == 0) ++runs_;
      key[0] = std::to_string(runs_);
    } else {
      std::copy(row.begin() + 1, row.begin() + firstResult, key.begin() + 1);
      key[across_].clear();
    }
    const auto [at, added] = index_.try_emplace(key, keys_.size());
    if (added) keys_.push_back(key);
    return at->second;
  }

  // Each line's name: across the Pass its run; else the settings that set it
  // apart from the other lines or, for a line alone, from the normal values.
  std::vector<Text> names(const Outcome& normal) const {
    std::vector<Text> names;
    for (const std::vector<Text>& key : keys_) {
      if (across_ == 0) {
        names.push_back(Text(tableText::runName) + key[0]);
        continue;
      }
      Text name;
      for (std::size_t column = 1; column < firstResult; ++column) {
        const bool apart = keys_.size() > 1 ? differs(column)
                                            : key[column] != trimmed(normal.parameters[column - 1]);
        if (column == across_ || !apart) continue;
        name += Text(name.empty() ? "" : ", ") + Text(parameterTable[column - 1].symbol) + "=" +
                key[column];
      }
      names.push_back(name.empty() ? Text(tableText::normalValuesName) : name);
    }
    return names;
  }

 private:
  bool differs(std::size_t column) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const std::vector<Text>& key) {
      return key[column] != keys_.front()[column];
    });
  }

  std::size_t across_;
  std::size_t runs_ = 0;
  std::map<std::vector<Text>, std::size_t> index_;
  std::vector<std::vector<Text>> keys_;
};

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
      std::nullopt,
      {}};
  if (result)
    chart.results.push_back(*result);
  else
    for (std::size_t i = 0; i < resultTable.size(); ++i) chart.results.push_back(i);
  std::size_t shown = 0;
  Lines lines(across);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<Text>& row = rows[i];
    const std::optional<double> at =
        row.size() == rowWidth ? cellNumber(row[across]) : std::nullopt;
    if (!at) continue;
    ++shown;
    chart.points.push_back({*at, false, resultsIn(row), lines.lineOf(row)});
    if (!chart.points.back().results)
      chart.failures.push_back(Text(passHeading) + " " + row[0] + ": " + row[firstResult]);
  }
  std::stable_sort(chart.points.begin(), chart.points.end(),
                   [](const ChartPoint& a, const ChartPoint& b) {
                     return std::pair(a.line, a.across) < std::pair(b.line, b.across);
                   });
  chart.subtitle =
      std::to_string(shown) + Text(shown == 1 ? tableText::rowWord : tableText::rowsWord);
  const Outcome normal = outcomeOf(parametersOf({}));
  chart.lines = lines.names(normal);
  chart.normalResults = chartResults(normal);
  if (across > 0) chart.normalAcross = cellNumber(trimmed(normal.parameters[across - 1]));
  return chart;
}

}  // namespace quorvel::table
