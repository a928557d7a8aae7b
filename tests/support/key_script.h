#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "console/character_codes.h"
#include "console/text.h"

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

// Scripts joined in order.
inline std::vector<Text> keyScript(std::initializer_list<std::vector<Text>> parts) {
  std::vector<Text> script;
  for (const std::vector<Text>& part : parts) script.insert(script.end(), part.begin(), part.end());
  return script;
}

}  // namespace quorvel::testing
