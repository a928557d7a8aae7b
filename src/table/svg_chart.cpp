#include "table/svg_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include "pictures/screen_texts.h"
#include "sheet/labels.h"
#include "table/hundredths_text.h"
#include "table/result_grid.h"
#include "table/round_ticks.h"
#include "table/table_texts.h"
#include "table/text_out.h"

namespace quorvel::table {
namespace {

// The page in millimetres: A4 wide, panels two across, the place after the
// last panel holding the key; four rows of them fill an A4 page.
constexpr double pageWidth = 210, pageFoot = 13;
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
// The key's lines that fit its place, above the page's foot.
constexpr std::size_t keyRoom = 14;

// How a line of a chart that compares several is told from the others in
// print and by a reader who cannot tell colours apart: its dashes (none:
// solid) and its markers' shape; the first is the one line of a sweep's.
enum class Marker {
  none,
  dot,
  square,
  triangle,
  diamond,
  openSquare,
  openTriangle,
  openDiamond,
  cross
};
struct LineStyle {
  std::string_view width;
  std::string_view dashes;
  Marker marker;
};
constexpr std::array<LineStyle, styledLines + 1> lineStyles{{
    {"0.4", "", Marker::dot},
    {"0.4", "2,1", Marker::square},
    {"0.4", "0.5,0.7", Marker::triangle},
    {"0.4", "2.4,0.8,0.5,0.8", Marker::diamond},
    {"0.4", "4,1.2", Marker::openSquare},
    {"0.4", "1.2,1.2", Marker::openTriangle},
    {"0.4", "3,0.8,0.5,0.8,0.5,0.8", Marker::openDiamond},
    {"0.4", "0.3,1", Marker::cross},
    {"0.2", "", Marker::none},  // every further line
}};

const LineStyle& styleOf(std::size_t line) {
  return lineStyles[std::min(line, styledLines)];
}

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
  // clang-format off
  switch (c) {
    case '.': return 651.0 / 2048;
    case '-': return 739.0 / 2048;
    case '+': return 1716.0 / 2048;
    case 'E': return 1294.0 / 2048;
    default: return 1;
  }
  // clang-format on
}

double textWidth(const Text& text, double size) {
  double em = 0;
  for (char c : text) em += advanceInEm(c);
  return em * size;
}

Text escaped(const Text& text) {
  Text out;
  for (char c : text) {
    // clang-format off
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
    // clang-format on
  }
  return out;
}

void writeText(TextOut& out, double x, double y, double size, const Text& text,
               std::string_view extra = {}) {
  out << "<text x=\"" << hundredthsText(x) << "\" y=\"" << hundredthsText(y) << "\" font-size=\""
      << size << '"' << extra << '>' << escaped(text) << "</text>\n";
}

void writeLine(TextOut& out, double x1, double y1, double x2, double y2, std::string_view style) {
  out << "<line x1=\"" << hundredthsText(x1) << "\" y1=\"" << hundredthsText(y1) << "\" x2=\""
      << hundredthsText(x2) << "\" y2=\"" << hundredthsText(y2) << "\" " << style << "/>\n";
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

void writeXTicks(TextOut& out, const Scale& x, const Box& plot) {
  for (std::int64_t k = x.axis.firstTick; k <= x.axis.lastTick; ++k) {
    const double at = x.at(x.axis.valueOf(k));
    writeLine(out, at, plot.top, at, plot.bottom, R"(stroke="#b0b0b0" stroke-width="0.12")");
    writeLine(out, at, plot.bottom, at, plot.bottom + 1, R"(stroke="black" stroke-width="0.25")");
    writeText(out, at, plot.bottom + 4, tickSize, x.axis.labelOf(k), R"( text-anchor="middle")");
  }
}

void writeYTicks(TextOut& out, const Scale& y, const Box& plot) {
  for (std::int64_t k = y.axis.firstTick; k <= y.axis.lastTick; ++k) {
    const double at = y.at(y.axis.valueOf(k));
    writeLine(out, plot.left, at, plot.right, at, R"(stroke="#b0b0b0" stroke-width="0.12")");
    writeLine(out, plot.left - 1, at, plot.left, at, R"(stroke="black" stroke-width="0.25")");
    writeText(out, plot.left - tickLabelGap, at + tickSize / 3, tickSize, y.axis.labelOf(k),
              R"( text-anchor="end")");
  }
}

void writeCircle(TextOut& out, double x, double y, bool open) {
  out << "<circle cx=\"" << hundredthsText(x) << "\" cy=\"" << hundredthsText(y) << "\" r=\""
      << (open ? "0.9\" fill=\"white\" stroke=\"black\" stroke-width=\"0.3\""
               : "0.6\" fill=\"black\"")
      << "/>\n";
}

// A marker's outline around x, y: its corners' offsets, in millimetres.
void writePolygon(TextOut& out, double x, double y,
                  std::initializer_list<std::pair<double, double>> corners, bool open) {
  out << "<polygon points=\"";
  for (const auto& [dx, dy] : corners)
    out << hundredthsText(x + dx) << ',' << hundredthsText(y + dy) << ' ';
  out << (open ? R"(" fill="white" stroke="black" stroke-width="0.25"/>)" : R"(" fill="black"/>)")
      << '\n';
}

void writeMarker(TextOut& out, double x, double y, Marker marker) {
  constexpr double s = 0.6, t = 0.8;
  const bool open = marker == Marker::openSquare || marker == Marker::openTriangle ||
                    marker == Marker::openDiamond;
  switch (marker) {
    case Marker::none:
      return;
    case Marker::dot:
      return writeCircle(out, x, y, false);
    case Marker::square:
    case Marker::openSquare:
      return writePolygon(out, x, y, {{-s, -s}, {s, -s}, {s, s}, {-s, s}}, open);
    case Marker::triangle:
    case Marker::openTriangle:
      return writePolygon(out, x, y, {{0, -t}, {t, 0.6 * t}, {-t, 0.6 * t}}, open);
    case Marker::diamond:
    case Marker::openDiamond:
      return writePolygon(out, x, y, {{0, -t}, {t, 0}, {0, t}, {-t, 0}}, open);
    case Marker::cross:
      out << "<path d=\"M" << hundredthsText(x - s) << ',' << hundredthsText(y - s) << 'L'
          << hundredthsText(x + s) << ',' << hundredthsText(y + s) << 'M' << hundredthsText(x - s)
          << ',' << hundredthsText(y + s) << 'L' << hundredthsText(x + s) << ','
          << hundredthsText(y - s) << R"(" stroke="black" stroke-width="0.3"/>)" << '\n';
  }
}

void writePolylineStart(TextOut& out, const LineStyle& style) {
  out << R"(<polyline class="steps" fill="none" stroke="black" stroke-width=")" << style.width;
  if (!style.dashes.empty()) out << R"(" stroke-dasharray=")" << style.dashes;
  out << R"(" points=")";
}

// The computed points as lines, a new one after every gap and every point
// apart, each of the chart's lines in its own style.
void writePoints(TextOut& out, const Chart& chart, std::size_t result, const Scale& x,
                 const Scale& y) {
  std::vector<std::pair<double, double>> run;
  std::size_t line = 0;
  const auto endRun = [&] {
    if (run.size() > 1) {
      writePolylineStart(out, styleOf(line));
      for (const auto& [px, py] : run)
        out << hundredthsText(px) << ',' << hundredthsText(py) << ' ';
      out << "\"/>\n";
    }
    if (run.size() == 1 || chart.points.size() <= markedSteps)
      for (const auto& [px, py] : run) writeMarker(out, px, py, styleOf(line).marker);
    run.clear();
  };
  for (const ChartPoint& point : chart.points) {
    if (point.line != line) {
      endRun();
      line = point.line;
    }
    if (!point.results || point.apart) {
      endRun();
      if (point.results) writeCircle(out, x.at(point.across), y.at((*point.results)[result]), true);
      continue;
    }
    run.emplace_back(x.at(point.across), y.at((*point.results)[result]));
  }
  endRun();
}

// A dashed line across the frame at a normal value.
void writeNormal(TextOut& out, double x1, double y1, double x2, double y2) {
  writeLine(out, x1, y1, x2, y2,
            R"(class="normal" stroke="black" stroke-width="0.25" stroke-dasharray="1.2,0.8")");
}

void writePanel(TextOut& out, const Chart& chart, std::size_t result, double left, double top) {
  double low = std::numeric_limits<double>::infinity(), high = -low;
  double acrossLow = low, acrossHigh = high;
  const auto include = [&](double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  };
  for (const ChartPoint& point : chart.points) {
    acrossLow = std::min(acrossLow, point.across);
    acrossHigh = std::max(acrossHigh, point.across);
    if (point.results) include((*point.results)[result]);
  }
  if (chart.normalResults) include((*chart.normalResults)[result]);
  if (low > high) low = high = 0;  // no point computed: an empty panel
  if (chart.normalAcross) {
    acrossLow = std::min(acrossLow, *chart.normalAcross);
    acrossHigh = std::max(acrossHigh, *chart.normalAcross);
  }
  if (acrossLow > acrossHigh) acrossLow = acrossHigh = 0;  // no row at all: an empty notebook
  const RoundAxis yAxis = roundAxis(low, high);
  const Box plot{plotLeftFor(yAxis, left), top + plotTop, left + plotRight, top + plotBottom};
  const Scale x = scaleOf(acrossLow, acrossHigh, plot.left, plot.right);
  const Scale y{yAxis, plot.bottom, plot.top};
  out << "<g class=\"panel\">\n";
  writeText(out, plot.left, top + 4.5, titleSize, resultLabel(resultTable[result]),
            R"( font-weight="bold")");
  writeXTicks(out, x, plot);
  writeYTicks(out, y, plot);
  out << "<rect x=\"" << hundredthsText(plot.left) << "\" y=\"" << hundredthsText(plot.top)
      << "\" width=\"" << hundredthsText(plot.right - plot.left) << "\" height=\""
      << hundredthsText(plot.bottom - plot.top)
      << R"(" fill="none" stroke="black" stroke-width="0.25"/>)" << '\n';
  if (chart.normalResults) {
    const double at = y.at((*chart.normalResults)[result]);
    writeNormal(out, plot.left, at, plot.right, at);
  }
  if (chart.normalAcross) {
    const double at = x.at(*chart.normalAcross);
    writeNormal(out, at, plot.top, at, plot.bottom);
  }
  writePoints(out, chart, result, x, y);
  writeText(out, (plot.left + plot.right) / 2, plot.bottom + 9, labelSize, chart.acrossLabel,
            R"( text-anchor="middle")");
  out << "</g>\n";
}

Text sweptLabel(const Sweep& sweep) {
  return parameterLabel(*sweep.row) + Text(sweep.row->scale == quorvel::Scale::ratio
                                               ? tableText::typedRatioAxis
                                               : tableText::typedValueAxis);
}

Text failureLine(const SweepStep& step, const Sweep& sweep) {
  return Text(sweep.row->symbol) + "=" + step.typed + ": " + trimmed(*step.outcome.failure);
}

// A line's sample in the key: a stretch of it with a marker.
void writeLineSample(TextOut& out, const LineStyle& style, double left, double y) {
  writePolylineStart(out, style);
  out << hundredthsText(left + 1) << ',' << hundredthsText(y) << ' ' << hundredthsText(left + 7)
      << ',' << hundredthsText(y) << " \"/>\n";
  writeMarker(out, left + 4, y, style.marker);
}

void writeKey(TextOut& out, const Chart& chart, double left, double top) {
  double y = top + 6;
  std::size_t used = 0;
  // Kept as written: the failure report's two blanks and the indent of its lines.
  const auto line = [&](const Text& text) {
    writeText(out, left + 8, y, labelSize, text, R"( xml:space="preserve")");
    y += 4.5;
    ++used;
  };
  if (chart.lines.empty()) {
    writeCircle(out, left + 4, y - 1, false);
    line(Text(tableText::computedKey));
  }
  for (std::size_t i = 0; i < std::min(chart.lines.size(), styledLines); ++i) {
    writeLineSample(out, styleOf(i), left, y - 1);
    line(chart.lines[i]);
  }
  if (chart.lines.size() > styledLines) {
    writeLineSample(out, styleOf(styledLines), left, y - 1);
    line(std::to_string(chart.lines.size() - styledLines) + Text(tableText::moreLines));
  }
  if (std::any_of(chart.points.begin(), chart.points.end(),
                  [](const ChartPoint& p) { return p.apart; })) {
    writeCircle(out, left + 4, y - 1, true);
    line(chart.apartKey);
  }
  if (chart.normalResults || chart.normalAcross) {
    writeNormal(out, left + 2, y - 1, left + 6, y - 1);
    line(Text(tableText::normalKey));
  }
  if (chart.failures.empty()) return;
  line(Text(tableText::failedKey));
  // Room kept for the count of the rest.
  const std::size_t listed =
      std::min({chart.failures.size(), listedFailures, keyRoom - std::min(keyRoom, used + 1)});
  for (std::size_t i = 0; i < listed; ++i) line("  " + chart.failures[i]);
  if (chart.failures.size() > listed)
    line("  " + std::to_string(chart.failures.size() - listed) + Text(tableText::moreFailures));
}

Text sweepRange(const Sweep& sweep, const std::vector<SweepStep>& steps) {
  Text range = Text(sweep.row->symbol) + " = " + steps.front().typed + Text(tableText::rangeTo) +
               steps.back().typed + ", " + std::to_string(steps.size()) +
               Text(tableText::stepsWord);
  for (const Setting& setting : sweep.fixed)
    range += ", " + Text(setting.row->symbol) + "=" + setting.entry;
  return range;
}

}  // namespace

std::optional<std::array<double, resultTable.size()>> chartResults(const Outcome& outcome) {
  if (outcome.failure) return std::nullopt;
  std::array<double, resultTable.size()> values{};
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = std::strtod(trimmed(outcome.results[i]).c_str(), nullptr);
  return values;
}

Text chartSvg(const Chart& chart) {
  TextOut out;
  const std::size_t rows = (chart.results.size() + 2) / 2;
  const double pageHeight = marginTop + static_cast<double>(rows) * cellHeight + pageFoot;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")" << pageWidth
      << "mm\" height=\"" << pageHeight << "mm\" viewBox=\"0 0 " << pageWidth << ' ' << pageHeight
      << "\" font-family=\"" << fontFamily << "\">\n"
      << "<rect width=\"" << pageWidth << "\" height=\"" << pageHeight << "\" fill=\"white\"/>\n";
  writeText(out, marginLeft, 14, 4.5, chart.title, R"( font-weight="bold")");
  writeText(out, marginLeft, 20, labelSize + 0.4, chart.subtitle);
  for (std::size_t place = 0; place <= chart.results.size(); ++place) {
    const double left = marginLeft + static_cast<double>(place % 2) * cellWidth;
    const double top = marginTop + static_cast<double>(place / 2) * cellHeight;
    if (place < chart.results.size())
      writePanel(out, chart, chart.results[place], left, top);
    else
      writeKey(out, chart, left, top);
  }
  out << "</svg>\n";
  return out.text();
}

void writeSvgChart(TextOut& out, const Sweep& sweep, const std::vector<SweepStep>& steps) {
  Chart chart{
      Text(screenText::productLine) + Text(tableText::chartTitle) + parameterLabel(*sweep.row),
      sweepRange(sweep, steps),
      sweptLabel(sweep),
      {},
      {},
      {},
      Text(tableText::keepsNormalKey),
      std::nullopt,
      std::nullopt,
      {}};
  for (std::size_t i = 0; i < resultTable.size(); ++i) chart.results.push_back(i);
  for (const SweepStep& step : steps) {
    chart.points.push_back(
        {std::strtod(step.typed.c_str(), nullptr), step.keepsNormal, chartResults(step.outcome)});
    if (step.outcome.failure) chart.failures.push_back(failureLine(step, sweep));
  }
  out << std::string_view(chartSvg(chart));
}

}  // namespace quorvel::table
