/*
 * Turns the text of a sweep argument into the list of texts to type, and computes one outcome for
 * each of them. parseSweep cuts the argument at its first comma: the part before it goes through
 * rangeOf and valuesOf, the rest is read as fixed settings. The values are worked out in whole
 * units of one shared decimal scale, so no rounding creeps in from step to step. runSweep then
 * takes the finished Sweep and relies on its row being set.
 */
#include "table/sweep.h"

#include <algorithm>
#include <array>
#include <string>

#include "entry/numeric_value.h"
#include "table/argument_error.h"
#include "table/exact_decimal.h"

namespace quorvel::table {
namespace {

struct Range {
  ExactDecimal from, to, step;
};

ExactDecimal decimalOf(std::string_view text, std::string_view argument) {
  const std::optional<ExactDecimal> number = parseDecimal(text);
  if (!number)
    refuse(argument, "\"" + std::string(text) + "\" is not a decimal number of at most 18 digits");
  return *number;
}

Range rangeOf(std::string_view text, std::string_view argument) {
  const std::size_t first = text.find(':');
  // Without a first colon the second is not looked for; npos in its place makes the next test
  // refuse the text before npos + 1 could wrap round to 0.
  const std::size_t second = first == text.npos ? text.npos : text.find(':', first + 1);
  if (second == text.npos || text.find(':', second + 1) != text.npos)
    refuse(argument, "a sweep is SYMBOL=FROM:TO:STEP");
  const std::array<std::string_view, 3> parts{
      text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
  Range range{decimalOf(parts[0], argument), decimalOf(parts[1], argument),
              decimalOf(parts[2], argument)};
  // Units can be compared and added only at one scale, so all three take the largest. For
  // 0.5:3:0.25 that is 2, and the units become 50, 300 and 25.
  const int scale = std::max({range.from.scale, range.to.scale, range.step.scale});
  for (ExactDecimal* number : {&range.from, &range.to, &range.step})
    *number = atScale(*number, scale);
  return range;
}

std::vector<Text> valuesOf(const Range& range, std::string_view argument) {
  if (range.step.units <= 0) refuse(argument, "STEP must be greater than 0");
  if (range.to.units < range.from.units) refuse(argument, "TO lies before FROM");
  // The division drops the remainder, which keeps the last value from passing TO. 0:1:0.3 has
  // units 0, 10 and 3, so last is 3 and the four values end at 0.9.
  const WideWhole last = (range.to.units - range.from.units) / range.step.units;
  if (last >= maxSweepValues)
    refuse(argument, "more than " + std::to_string(maxSweepValues) + " values");
  std::vector<Text> values;
  for (WideWhole k = 0; k <= last; ++k) {
    Text value = plainText({range.from.units + k * range.step.units, range.from.scale});
    // FROM, TO and STEP may each fit while a value between them does not: 100000000000000000 has
    // 18 digits, but one step of 0.1 further needs 19.
    if (digitCount(value) > entryDigits)
      refuse(argument, "the value " + value + " has more than 18 digits");
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace

Sweep parseSweep(std::string_view argument) {
  // Without a comma this is the argument's size, so the swept part is the whole argument and the
  // test for fixed settings below fails.
  const std::size_t comma = std::min(argument.find(','), argument.size());
  const std::string_view swept = argument.substr(0, comma);
  const std::size_t equals = swept.find('=');
  if (equals == std::string_view::npos) refuse(argument, "a sweep is SYMBOL=FROM:TO:STEP");
  Sweep sweep;
  sweep.row = &rowOfSymbol(swept.substr(0, equals), argument);
  sweep.values = valuesOf(rangeOf(swept.substr(equals + 1), argument), argument);
  if (comma < argument.size()) sweep.fixed = parseSettings(argument.substr(comma + 1), argument);
  for (const Setting& setting : sweep.fixed)
    if (setting.row == sweep.row)
      refuse(argument, std::string(sweep.row->symbol) + " is swept and set at once");
  return sweep;
}

std::vector<SweepStep> runSweep(const Sweep& sweep) {
  std::vector<SweepStep> steps;
  steps.reserve(sweep.values.size());
  std::vector<Setting> settings = sweep.fixed;
  // The swept parameter takes the last place with an empty entry. Each step overwrites only that
  // entry, so the fixed settings stay as they were parsed.
  settings.push_back({sweep.row, {}});
  for (const Text& value : sweep.values) {
    settings.back().entry = value;
    steps.push_back({value, numericValue(value) == Extended{}, outcomeOf(parametersOf(settings))});
  }
  return steps;
}

}  // namespace quorvel::table
