#include "key_script_file.h"

#include <cctype>
#include <map>
#include <stdexcept>

namespace quorvel::ptytest {

namespace {

const std::map<std::string, std::string, std::less<>>& namedKeys() {
  static const std::map<std::string, std::string, std::less<>> keys = {
      {"Enter", "\r"},          {"Backspace", "\x7f"},   {"Tab", "\t"},
      {"Escape", "\x1b"},       {"ArrowUp", "\x1b[A"},   {"ArrowDown", "\x1b[B"},
      {"ArrowRight", "\x1b[C"}, {"ArrowLeft", "\x1b[D"}, {"Home", "\x1b[H"},
      {"End", "\x1b[F"},        {"Insert", "\x1b[2~"},   {"Delete", "\x1b[3~"},
      {"PageUp", "\x1b[5~"},    {"PageDown", "\x1b[6~"}, {"F1", "\x1bOP"},
      {"F2", "\x1bOQ"},         {"F3", "\x1bOR"},        {"F4", "\x1bOS"},
      {"F5", "\x1b[15~"},       {"F6", "\x1b[17~"},      {"F7", "\x1b[18~"},
      {"F8", "\x1b[19~"},       {"F9", "\x1b[20~"},      {"F10", "\x1b[21~"},
      {"F11", "\x1b[23~"},      {"F12", "\x1b[24~"},
  };
  return keys;
}

constexpr std::string_view ctrlPrefix = "Ctrl+";

// One token of a script line: a quoted run or a key name, with its count.
struct Token {
  std::vector<std::string> keys;
  int count = 1;
};

[[noreturn]] void fail(std::string_view what, std::string_view line) {
  throw std::runtime_error(std::string(what) + " in key script line: " + std::string(line));
}

Token readToken(std::string_view& rest, std::string_view line) {
  Token token;
  std::size_t end = 0;
  if (rest.front() == '"') {
    end = rest.find('"', 1);
    if (end == std::string_view::npos) fail("unclosed quote", line);
    for (char c : rest.substr(1, end - 1)) token.keys.emplace_back(1, c);
    ++end;
  } else {
    end = std::min(rest.find_first_of(" *"), rest.size());
    token.keys.emplace_back(rest.substr(0, end));
  }
  rest.remove_prefix(end);
  if (!rest.empty() && rest.front() == '*') {
    std::size_t digits = 1;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
    if (digits == 1) fail("no count after *", line);
    token.count = std::stoi(std::string(rest.substr(1, digits - 1)));
    rest.remove_prefix(digits);
  }
  if (!rest.empty() && rest.front() != ' ') fail("no space after a key", line);
  return token;
}

KeyScript parseLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) fail("no name", line);
  KeyScript script{std::string(line.substr(0, colon)), {}};
  std::string_view rest = line.substr(colon + 1);
  for (;;) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) return script;
    const Token token = readToken(rest, line);
    for (int i = 0; i < token.count; ++i)
      script.keys.insert(script.keys.end(), token.keys.begin(), token.keys.end());
  }
}

}  // namespace

std::vector<KeyScript> readKeyScripts(std::istream& in) {
  std::vector<KeyScript> scripts;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() != '#') scripts.push_back(parseLine(line));
  return scripts;
}

std::string terminalBytes(std::string_view key) {
  if (key.size() == 1) return std::string(key);
  if (key.size() == ctrlPrefix.size() + 1 && key.substr(0, ctrlPrefix.size()) == ctrlPrefix &&
      std::isalpha(static_cast<unsigned char>(key.back())))
    return std::string(1, static_cast<char>(key.back() & 0x1F));
  const auto named = namedKeys().find(key);
  if (named == namedKeys().end()) throw std::runtime_error("no such key: " + std::string(key));
  return named->second;
}

}  // namespace quorvel::ptytest
