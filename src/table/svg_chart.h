#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "console/text.h"
#include "pictures/result_rows.h"
#include "table/sweep.h"
#include "table/text_out.h"

namespace quorvel::table {

// One point of a chart: where it lies across, whether it stands apart from
// the line, the results the main screen showed there (none where the
// computation failed, which leaves a gap), and which of the chart's lines it is on.
struct ChartPoint {
  double across = 0;
  bool apart = false;
  std::optional<std::array<double, resultTable.size()>> results;
  std::size_t line = 0;
};

// The lines told apart by their dashes and markers, without colour; any
// further lines are drawn alike, thin and unmarked, and counted in the key.
inline constexpr std::size_t styledLines = 8;

// What a chart shows: its heading's two lines, the label across, a panel per
// result chosen (indices into resultTable, in screen order), its points in
// the order the lines join them (line by line), the key's lines for the
// failures, where given the normal values marked as dashed lines, and the
// names of its lines where it compares several (none: one line of computed
// points, keyed as such).
struct Chart {
  Text title;
  Text subtitle;
  Text acrossLabel;
  std::vector<std::size_t> results;
  std::vector<ChartPoint> points;
  std::vector<Text> failures;
  Text apartKey;  // the key's line for points apart, where there are any
  std::optional<double> normalAcross;
  std::optional<std::array<double, resultTable.size()>> normalResults;
  std::vector<Text> lines;
};

// An A4-wide page in SVG 1.1: the panels two across (as many rows down as
// they need, the last place holding the key), ticks at round numbers, black
// on white. The page of all seven results is A4.
Text chartSvg(const Chart& chart);

// A sweep's chart: one panel per result of the main screen against the swept
// parameter's typed value. A failed step leaves a gap; a typed zero, which
// keeps the normal value, is an open circle apart from the line.
void writeSvgChart(TextOut& out, const Sweep& sweep, const std::vector<SweepStep>& steps);

// The shown results of an outcome as the chart's numbers; none for a failure.
std::optional<std::array<double, resultTable.size()>> chartResults(const Outcome& outcome);

}  // namespace quorvel::table
