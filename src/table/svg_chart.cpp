#include "table/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "pictures/screen_texts.h"
#include "sheet/labels.h"
#include "table/result_grid.h"
#include "table/round_ticks.h"
#include "table/table_texts.h"

namespace quorvel::table {
namespace {

// The page in millimetres: A4 portrait, panels two across and four down, the
// eighth place holding the key.
constexpr double pageWidth = 210, pageHeight = 297;
constexpr double marginLeft = 15, marginTop = 28;
constexpr double cellWidth = 90, cellHeight = 64;
constexpr double plotLeft = 17, plotRight = 86, plotTop = 8, plotBottom = 48;
constexpr double titleSize = 3.2, labelSize = 2.8, tickSize = 2.5;
// A y tick label ends this far left of the frame, and starts no further left
// than 2 mm clear of the frame of the panel to the left (or inside the page's
// margin, for the left column).
constexpr double tickLabelGap = 1.6, labelRoomLeft = plotRight - cellWidth + 2;
// The chart's font, named in the SVG, whose advance widths lay the tick labels out.
constexpr std::string_view fontFamily = "DejaVu Sans, sans-serif";
// Every point gets a marker while there are few enough to tell apart.
constexpr std::size_t markedSteps = 60;
constexpr std::size_t listedFailures = 6;

struct Box {
  double left, top, right, bottom;
};

struct Scale {
  RoundAxis axis;
  double from, to;  // page positions of axis.low and axis.high
  double at(double value) const {
    return from + (value - axis.low) / (axis.high - axis.low) * (to - from);
  }
};

// The advance width of a character in DejaVu Sans (2048 units to the em), for
// those a number's text holds; no other character of the font is wider than 1 em.
double advanceInEm(char c) {
  if (c >= '0' && c <= '9') return 1303.0 / 2048;
  switch (c) {
    case '.': return 651.0 / 2048;
    case '-': return 739.0 / 2048;
    case '+': return 1716.0 / 2048;
    case 'E': return 1294.0 / 2048;
    default: return 1;
  }
}

double textWidth(const Text& text, double size) {
  double em = 0;
  for (char c : text) em += advanceInEm(c);
  return em * size;
}

Text number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

Text escaped(const Text& text) {
  Text out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

void writeText(std::ostream& out, double x, double y, double size, const Text& text,
               std::string_view extra = {}) {
  out << "<text x=\"" << number(x) << "\" y=\"" << number(y) << "\" font-size=\"" << size << '"'
      << extra << '>' << escaped(text) << "</text>\n";
}

void writeLine(std::ostream& out, double x1, double y1, double x2, double y2,
               std::string_view style) {
  out << "<line x1=\"" << number(x1) << "\" y1=\"" << number(y1) << "\" x2=\"" << number(x2)
      << "\" y2=\"" << number(y2) << "\" " << style << "/>\n";
}

// A shown number text as a value for the chart; nothing for a failed step.
std::optional<double> valueOf(const Text& shown, const SweepStep& step) {
  if (step.outcome.failure) return std::nullopt;
  return std::strtod(trimmed(shown).c_str(), nullptr);
}

double typedValue(const SweepStep& step) {
  return std::strtod(step.typed.c_str(), nullptr);
}

Scale scaleOf(double low, double high, double from, double to) {
  return {roundAxis(low, high), from, to};
}

// The frame's left edge in a cell at left: where the widest y tick label fits
// in the room left of it, at least the usual.
double plotLeftFor(const RoundAxis& y, double left) {
  double widest = 0;
  for (std::int64_t k = y.firstTick; k <= y.lastTick; ++k)
    widest = std::max(widest, textWidth(y.labelOf(k), tickSize));
  return left + std::max(plotLeft, labelRoomLeft + widest + tickLabelGap);
}

void writeXTicks(std::ostream& out, const Scale& x, const Box& plot) {
  for (std::int64_t k = x.axis.firstTick; k <= x.axis.lastTick; ++k) {
    const double at = x.at(x.axis.valueOf(k));
    writeLine(out, at, plot.top, at, plot.bottom, R"(stroke="#b0b0b0" stroke-width="0.12")");
    writeLine(out, at, plot.bottom, at, plot.bottom + 1, R"(stroke="black" stroke-width="0.25")");
    writeText(out, at, plot.bottom + 4, tickSize, x.axis.labelOf(k), R"( text-anchor="middle")");
  }
}

void writeYTicks(std::ostream& out, const Scale& y, const Box& plot) {
  for (std::int64_t k = y.axis.firstTick; k <= y.axis.lastTick; ++k) {
    const double at = y.at(y.axis.valueOf(k));
    writeLine(out, plot.left, at, plot.right, at, R"(stroke="#b0b0b0" stroke-width="0.12")");
    writeLine(out, plot.left - 1, at, plot.left, at, R"(stroke="black" stroke-width="0.25")");
    writeText(out, plot.left - tickLabelGap, at + tickSize / 3, tickSize, y.axis.labelOf(k),
              R"( text-anchor="end")");
  }
}

void writeCircle(std::ostream& out, double x, double y, bool open) {
  out << "<circle cx=\"" << number(x) << "\" cy=\"" << number(y) << "\" r=\""
      << (open ? "0.9\" fill=\"white\" stroke=\"black\" stroke-width=\"0.3\"" : "0.6\" fill=\"black\"")
      << "/>\n";
}

// The computed steps as lines, a new one after every gap.
void writeSteps(std::ostream& out, const std::vector<SweepStep>& steps, std::size_t result,
                const Scale& x, const Scale& y) {
  std::vector<std::pair<double, double>> run;
  const auto endRun = [&] {
    if (run.size() > 1) {
      out << R"(<polyline class="steps" fill="none" stroke="black" stroke-width="0.4" points=")";
      for (const auto& [px, py] : run) out << number(px) << ',' << number(py) << ' ';
      out << "\"/>\n";
    }
    if (run.size() == 1 || steps.size() <= markedSteps)
      for (const auto& [px, py] : run) writeCircle(out, px, py, false);
    run.clear();
  };
  for (const SweepStep& step : steps) {
    const std::optional<double> value = valueOf(step.outcome.results[result], step);
    if (!value || step.keepsNormal) {
      endRun();
      if (value) writeCircle(out, x.at(typedValue(step)), y.at(*value), true);
      continue;
    }
    run.emplace_back(x.at(typedValue(step)), y.at(*value));
  }
  endRun();
}

Text sweptLabel(const Sweep& sweep) {
  return parameterLabel(*sweep.row) + Text(sweep.row->scale == quorvel::Scale::ratio
                                               ? tableText::typedRatioAxis
                                               : tableText::typedValueAxis);
}

void writePanel(std::ostream& out, const Sweep& sweep, const std::vector<SweepStep>& steps,
                std::size_t result, double left, double top) {
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const SweepStep& step : steps)
    if (const auto value = valueOf(step.outcome.results[result], step)) {
      low = std::min(low, *value);
      high = std::max(high, *value);
    }
  if (low > high) low = high = 0;  // no step computed: an empty panel
  const RoundAxis yAxis = roundAxis(low, high);
  const Box plot{plotLeftFor(yAxis, left), top + plotTop, left + plotRight, top + plotBottom};
  const Scale x = scaleOf(typedValue(steps.front()), typedValue(steps.back()), plot.left, plot.right);
  const Scale y{yAxis, plot.bottom, plot.top};
  out << "<g class=\"panel\">\n";
  writeText(out, plot.left, top + 4.5, titleSize, resultLabel(resultTable[result]),
            R"( font-weight="bold")");
  writeXTicks(out, x, plot);
  writeYTicks(out, y, plot);
  out << "<rect x=\"" << number(plot.left) << "\" y=\"" << number(plot.top) << "\" width=\""
      << number(plot.right - plot.left) << "\" height=\"" << number(plot.bottom - plot.top)
      << R"(" fill="none" stroke="black" stroke-width="0.25"/>)" << '\n';
  writeSteps(out, steps, result, x, y);
  writeText(out, (plot.left + plot.right) / 2, plot.bottom + 9, labelSize, sweptLabel(sweep),
            R"( text-anchor="middle")");
  out << "</g>\n";
}

Text failureLine(const SweepStep& step, const Sweep& sweep) {
  return Text(sweep.row->symbol) + "=" + step.typed + ": " + trimmed(*step.outcome.failure);
}

void writeKey(std::ostream& out, const Sweep& sweep, const std::vector<SweepStep>& steps,
              double left, double top) {
  double y = top + 6;
  // Kept as written: the failure report's two blanks and the indent of its lines.
  const auto line = [&](const Text& text) {
    writeText(out, left + 8, y, labelSize, text, R"( xml:space="preserve")");
    y += 4.5;
  };
  writeCircle(out, left + 4, y - 1, false);
  line(Text(tableText::computedKey));
  if (std::any_of(steps.begin(), steps.end(), [](const SweepStep& s) { return s.keepsNormal; })) {
    writeCircle(out, left + 4, y - 1, true);
    line(Text(tableText::keepsNormalKey));
  }
  std::vector<const SweepStep*> failed;
  for (const SweepStep& step : steps)
    if (step.outcome.failure) failed.push_back(&step);
  if (failed.empty()) return;
  line(Text(tableText::failedKey));
  for (std::size_t i = 0; i < std::min(failed.size(), listedFailures); ++i)
    line("  " + failureLine(*failed[i], sweep));
  if (failed.size() > listedFailures)
    line("  " + std::to_string(failed.size() - listedFailures) + Text(tableText::moreFailures));
}

void writeHeading(std::ostream& out, const Sweep& sweep, const std::vector<SweepStep>& steps) {
  writeText(out, marginLeft, 14, 4.5,
            Text(screenText::productLine) + Text(tableText::chartTitle) + parameterLabel(*sweep.row),
            R"( font-weight="bold")");
  Text range = Text(sweep.row->symbol) + " = " + steps.front().typed + Text(tableText::rangeTo) +
               steps.back().typed + ", " + std::to_string(steps.size()) +
               Text(tableText::stepsWord);
  for (const Setting& setting : sweep.fixed)
    range += ", " + Text(setting.row->symbol) + "=" + setting.entry;
  writeText(out, marginLeft, 20, labelSize + 0.4, range);
}

}  // namespace

void writeSvgChart(std::ostream& out, const Sweep& sweep, const std::vector<SweepStep>& steps) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")" << pageWidth
      << "mm\" height=\"" << pageHeight << "mm\" viewBox=\"0 0 " << pageWidth << ' ' << pageHeight
      << "\" font-family=\"" << fontFamily << "\">\n"
      << "<rect width=\"" << pageWidth << "\" height=\"" << pageHeight << "\" fill=\"white\"/>\n";
  writeHeading(out, sweep, steps);
  for (std::size_t result = 0; result <= resultTable.size(); ++result) {
    const double left = marginLeft + static_cast<double>(result % 2) * cellWidth;
    const double top = marginTop + static_cast<double>(result / 2) * cellHeight;
    if (result < resultTable.size()) writePanel(out, sweep, steps, result, left, top);
    else writeKey(out, sweep, steps, left, top);
  }
  out << "</svg>\n";
}

}  // namespace quorvel::table
