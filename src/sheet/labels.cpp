/*
 * Joins label texts from the parameter and result tables with a qualifier in parentheses. The
 * order of those two tables fixes the order of passLabels, and with it that of the notebook's
 * columns.
 */
#include "sheet/labels.h"

#include <algorithm>
#include <string_view>

#include "pictures/screen_texts.h"

namespace quorvel {
namespace {

// The circulation's name is the first word of its section bar.
std::string_view firstWord(std::string_view bar) {
  // A bar of blanks alone gives npos, which min turns into the bar's size, so substr returns an
  // empty view rather than throwing. With no blank after the word, the length is too large and
  // substr cuts it at the bar's end.
  const std::size_t begin = std::min(bar.find_first_not_of(' '), bar.size());
  return bar.substr(begin, bar.find(' ', begin) - begin);
}

Text qualified(std::string_view label, std::string_view qualifier) {
  if (qualifier.empty()) return Text(label);
  return Text(label) + " (" + Text(qualifier) + ")";
}

}  // namespace

std::string_view circulationName(Circulation circulation) {
  switch (circulation) {
    case Circulation::systemic:
      return firstWord(screenText::systemicBar);
    case Circulation::pulmonary:
      return firstWord(screenText::pulmonaryBar);
    case Circulation::none:
      break;
  }
  return {};
}

Text parameterLabel(const ParameterRow& row) {
  return qualified(row.label, row.symbol);
}

Text resultLabel(const ResultRow& row) {
  return qualified(row.label, circulationName(row.circulation));
}

std::vector<Text> passLabels() {
  std::vector<Text> labels;
  for (const ParameterRow& row : parameterTable) labels.push_back(parameterLabel(row));
  for (const ResultRow& row : resultTable) labels.push_back(resultLabel(row));
  return labels;
}

}  // namespace quorvel
