/*
 * Builds the labels of parameters and results, adding a symbol or a circulation's name in
 * parentheses. The circulations' names are cut from the screen's section bars, so changing a bar's
 * first word changes the result labels too.
 */
#include "table/labels.h"

#include <algorithm>
#include <string_view>

#include "pictures/screen_texts.h"

namespace quorvel::table {
namespace {

// The circulation's name is the first word of its section bar.
std::string_view firstWord(std::string_view bar) {
  // Leading blanks are skipped; a bar of blanks alone gives an empty word.
  const auto begin = std::find_if(bar.begin(), bar.end(), [](char c) { return c != ' '; });
  return {begin, std::find(begin, bar.end(), ' ')};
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
  // The empty name makes qualified() leave out the parentheses, so such a result keeps its bare
  // label.
  return {};
}

Text parameterLabel(const ParameterRow& row) {
  return qualified(row.label, row.symbol);
}

Text resultLabel(const ResultRow& row) {
  return qualified(row.label, circulationName(row.circulation));
}

}  // namespace quorvel::table
