#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/character_codes.h"
#include "console/text.h"
#include "model/parameter_set.h"

namespace quorvel::testing {

inline const Text enterKey(1, static_cast<char>(keyCode::enter));
inline const Text backspaceKey(1, static_cast<char>(keyCode::backspace));
// A key without a character: code 0, then the PC scan code.
inline Text scanKey(int scanCode) {
  return Text{'\0', static_cast<char>(scanCode)};
}

// One key press per character of `keys`.
inline std::vector<Text> keysOf(std::string_view keys) {
  std::vector<Text> script;
  for (char c : keys) script.emplace_back(1, c);
  return script;
}

// `keys` typed and then ENTER.
inline std::vector<Text> entryOf(std::string_view keys) {
  std::vector<Text> script = keysOf(keys);
  script.push_back(enterKey);
  return script;
}

// ENTER alone on `rows` rows of a pass.
inline std::vector<Text> keepRows(int rows) {
  return std::vector<Text>(static_cast<std::size_t>(rows), enterKey);
}

// Enter alone on every row of a pass (as long as the parameter table).
inline std::vector<Text> keepPass() {
  return keepRows(static_cast<int>(parameterTable.size()));
}

// The parameter's place in a pass, by its symbol: how many rows come before it.
inline int rowsBefore(std::string_view symbol) {
  for (std::size_t i = 0; i < parameterTable.size(); ++i)
    if (parameterTable[i].symbol == symbol) return static_cast<int>(i);
  throw std::invalid_argument("no parameter " + std::string(symbol));
}

// One whole pass: the entry given for each symbol named, ENTER alone on every
// other row, in the table's order.
inline std::vector<Text> passOf(
    std::initializer_list<std::pair<std::string_view, std::string_view>> entries = {}) {
  for (const auto& [symbol, text] : entries) rowsBefore(symbol);
  std::vector<Text> script;
  for (const ParameterRow& row : parameterTable) {
    std::string_view text;
    for (const auto& [symbol, entry] : entries)
      if (symbol == row.symbol) text = entry;
    const std::vector<Text> keys = entryOf(text);
    script.insert(script.end(), keys.begin(), keys.end());
  }
  return script;
}

// Scripts joined in order.
inline std::vector<Text> keyScript(std::initializer_list<std::vector<Text>> parts) {
  std::vector<Text> script;
  for (const std::vector<Text>& part : parts) script.insert(script.end(), part.begin(), part.end());
  return script;
}

}  // namespace quorvel::testing
