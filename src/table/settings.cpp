/*
 * Reads a list of settings into entries tied to rows of parameterTable, and applies such entries
 * to a default parameter set. Parsing checks the symbol, the characters and the length; the
 * entry's value is dealt with only when enterValue types it into the set. A setting points at its
 * row in the table, so rows are compared by address.
 */
#include "table/settings.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "entry/entry_rule.h"
#include "entry/entry_text.h"
#include "entry/entry_texts.h"
#include "table/argument_error.h"

namespace quorvel::table {
namespace {

// Only the typed side is raised to upper case, so a table symbol matches only if it is in
// capitals. Lengths must agree too: a mere beginning of a symbol does not match.
bool sameSymbol(std::string_view typed, std::string_view symbol) {
  return std::equal(typed.begin(), typed.end(), symbol.begin(), symbol.end(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == b;
  });
}

// An empty entry passes both checks, so "SYMBOL=" gives a setting with an empty text.
void checkEntry(std::string_view entry, std::string_view argument) {
  if (!std::all_of(entry.begin(), entry.end(), isEntryCharacter))
    refuse(argument,
           "an entry holds only the characters " + std::string(entryText::allowedCharacters));
  if (entry.size() > entryTextLimit) refuse(argument, "the entry is longer than an entry can be");
}

Setting parseSetting(std::string_view item, std::string_view argument) {
  // The first '=' splits the item; a later one belongs to the entry and must pass checkEntry.
  const std::size_t equals = item.find('=');
  if (equals == std::string_view::npos)
    refuse(argument, "a setting is SYMBOL=VALUE; '=' is missing");
  const std::string_view entry = item.substr(equals + 1);
  checkEntry(entry, argument);
  return {&rowOfSymbol(item.substr(0, equals), argument), Text(entry)};
}

std::string symbolList() {
  std::string list;
  for (const ParameterRow& row : parameterTable) (list += ' ') += row.symbol;
  return list;
}

}  // namespace

const ParameterRow& rowOfSymbol(std::string_view symbol, std::string_view argument) {
  for (const ParameterRow& row : parameterTable)
    if (sameSymbol(symbol, row.symbol)) return row;
  refuse(argument,
         "unknown symbol \"" + std::string(symbol) + "\"; the symbols are" + symbolList());
}

std::vector<Setting> parseSettings(std::string_view list, std::string_view argument) {
  std::vector<Setting> settings;
  for (std::size_t start = 0;;) {
    // Without a further comma, find gives npos, which min turns into the list's end. For "A=1,B=2"
    // the items end at 3 and 7, and 7 is the size, so the loop returns. An empty list or a
    // trailing comma leaves an empty item, refused for its missing '='.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const Setting setting = parseSetting(list.substr(start, comma - start), argument);
    for (const Setting& earlier : settings)
      if (earlier.row == setting.row)
        refuse(argument, std::string(setting.row->symbol) + " is set twice");
    settings.push_back(setting);
    if (comma == list.size()) return settings;
    start = comma + 1;
  }
}

// The order of `settings` has no effect, as the outer loop follows the table.
ParameterSet parametersOf(const std::vector<Setting>& settings) {
  ParameterSet parameters;
  setDefaults(parameters);
  // In screen order, as one pass types them.
  for (const ParameterRow& row : parameterTable)
    for (const Setting& setting : settings)
      if (setting.row == &row) enterValue(row, setting.entry, parameters);
  return parameters;
}

}  // namespace quorvel::table
