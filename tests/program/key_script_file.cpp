/*
 * Turns script lines into key names with a stated ending, and key names into terminal bytes. A
 * line is read left to right through one shrinking view: each token is cut off its front, and the
 * word `to` cuts its symbol off the same view. The builder follows the row that the next Enter
 * would enter, which decides how many Enters a word becomes. A line that does not parse throws,
 * and no scripts are returned.
 */
#include "key_script_file.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "model/parameter_set.h"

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
constexpr std::string_view enterName = "Enter";
constexpr std::string_view endingArrow = "->";
const int rowsOfAPass = static_cast<int>(parameterTable.size());

[[noreturn]] void fail(std::string_view what, std::string_view line) {
  throw std::runtime_error(std::string(what) + " in key script line: " + std::string(line));
}

// The parameter's place in the table, by its symbol.
int rowIndexOf(std::string_view symbol, std::string_view line) {
  for (std::size_t i = 0; i < parameterTable.size(); ++i)
    if (parameterTable[i].symbol == symbol) return static_cast<int>(i);
  fail("no parameter " + std::string(symbol), line);
}

// A script's keys as they are added, with the row an Enter would enter: the
// first key passes the title, and each Enter after it ends a row's entry.
class KeysBuilder {
 public:
  explicit KeysBuilder(std::string_view line) : line_(line) {}

  // The first key passes the title whatever it is; after it, only the name Enter moves the row.
  // From the last row the remainder brings row_ back to 0, where the next pass starts.
  void add(const std::string& key) {
    if (!titlePassed_)
      titlePassed_ = true;
    else if (key == enterName)
      row_ = (row_ + 1) % rowsOfAPass;
    keys_.push_back(key);
  }
  // The words for Enter on rows: "pass" (a whole pass, from its first row),
  // "rest" (to the end of the pass begun; nothing once the arrow is back at
  // the first row), "to SYMBOL" (up to that row).
  bool addWord(std::string_view word, std::string_view& rest) {
    // The -1 marks a refused word, for which enterUpTo throws with the text given. A whole pass
    // brings row_ round to 0 again, so `pass*2` finds the first row the second time too.
    if (word == "pass") return enterUpTo(row_ == 0 ? rowsOfAPass : -1, "pass in mid-pass (rest?)");
    if (word == "rest") return enterUpTo(row_ == 0 ? 0 : rowsOfAPass, "");
    if (word != "to") return false;
    const std::size_t begin = std::min(rest.find_first_not_of(' '), rest.size());
    const std::size_t end = std::min(rest.find(' ', begin), rest.size());
    const int target = rowIndexOf(rest.substr(begin, end - begin), line_);
    // The symbol is taken off the caller's view, or parseLine would read it next as a key name.
    rest.remove_prefix(end);
    return enterUpTo(target >= row_ ? target : -1, "to a row this pass has passed");
  }
  std::vector<std::string> keys() const { return keys_; }

 private:
  bool enterUpTo(int row, std::string_view fault) {
    if (!titlePassed_ || row < 0) fail(titlePassed_ ? fault : "a row at the title", line_);
    // The count is fixed before the loop because add changes row_. From row 3 a target of
    // rowsOfAPass gives rowsOfAPass - 3 Enters, after which row_ is 0, not the target; a target
    // equal to row_ gives none.
    for (int count = row - row_; count > 0; --count) add(std::string(enterName));
    return true;
  }

  std::string_view line_;
  std::vector<std::string> keys_;
  bool titlePassed_ = false;
  int row_ = 0;
};

// One token of a script line: a quoted run, a key name or a word, with its count.
struct Token {
  std::vector<std::string> keys;
  bool quoted = false;
  int count = 1;
};

// Needs a rest that is not empty, and leaves it at a blank or at its end. A star inside quotes is
// a key, since the count is looked for only after the closing quote.
Token readToken(std::string_view& rest, std::string_view line) {
  Token token;
  std::size_t end = 0;
  if (rest.front() == '"') {
    end = rest.find('"', 1);
    if (end == std::string_view::npos) fail("unclosed quote", line);
    token.quoted = true;
    for (char c : rest.substr(1, end - 1)) token.keys.emplace_back(1, c);
    ++end;
  } else {
    end = std::min(rest.find_first_of(" *"), rest.size());
    token.keys.emplace_back(rest.substr(0, end));
  }
  rest.remove_prefix(end);
  if (!rest.empty() && rest.front() == '*') {
    // digits counts the star as well: `*12` gives 3, so the number is the 2 characters after the
    // star, and 1 means that no digit follows.
    std::size_t digits = 1;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
    if (digits == 1) fail("no count after *", line);
    token.count = std::stoi(std::string(rest.substr(1, digits - 1)));
    rest.remove_prefix(digits);
  }
  if (!rest.empty() && rest.front() != ' ') fail("no space after a key", line);
  return token;
}

// "-> title", "-> at SYMBOL", "-> after pass N" or "-> ended".
ScriptEnding readEnding(std::string_view text, std::string_view line) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  ScriptEnding ending{ScriptEnding::Kind::unstated, 0, 0, std::string(text)};
  constexpr std::string_view at = "at ", afterPass = "after pass ";
  if (text == "title") {
    ending.kind = ScriptEnding::Kind::title;
  } else if (text == "ended") {
    ending.kind = ScriptEnding::Kind::ended;
  } else if (text.starts_with(at)) {
    ending.kind = ScriptEnding::Kind::atRow;
    ending.rowIndex = rowIndexOf(text.substr(at.size()), line);
  } else if (text.starts_with(afterPass) && text.size() > afterPass.size() &&
             std::all_of(text.begin() + afterPass.size(), text.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    // The size test matters because all_of is true of an empty range, which would hand stoi a text
    // with no digits.
    ending.kind = ScriptEnding::Kind::afterPass;
    ending.passes = std::stoi(std::string(text.substr(afterPass.size())));
  } else {
    fail("no such ending (title, at SYMBOL, after pass N, ended)", line);
  }
  return ending;
}

KeyScript parseLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) fail("no name", line);
  KeyScript script{std::string(line.substr(0, colon)), {}, {}};
  KeysBuilder keys(line);
  std::string_view rest = line.substr(colon + 1);
  for (;;) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) break;
    // Looked for only where a token would start, so a quoted "->" stays two keys. Whatever follows
    // the arrow belongs to the ending.
    if (rest.starts_with(endingArrow)) {
      script.ending = readEnding(rest.substr(endingArrow.size()), line);
      break;
    }
    const Token token = readToken(rest, line);
    // A word is tried afresh on each repetition, since the row it starts from may have moved. A
    // quoted token skips the words, so "pass" in quotes is four keys.
    for (int i = 0; i < token.count; ++i)
      if (token.quoted || !keys.addWord(token.keys.front(), rest))
        for (const std::string& key : token.keys) keys.add(key);
  }
  script.keys = keys.keys();
  return script;
}

}  // namespace

std::vector<KeyScript> readKeyScripts(std::istream& in) {
  std::vector<KeyScript> scripts;
  // Only a # in the first column makes a comment, and a line of blanks is not skipped: it fails
  // for want of a name.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() != '#') scripts.push_back(parseLine(line));
  return scripts;
}

std::string terminalBytes(std::string_view key) {
  if (key.size() == 1) return std::string(key);
  // The low five bits of a letter give its control code: c is 0x63, so Ctrl+c sends 0x03, and
  // Ctrl+C the same.
  if (key.size() == ctrlPrefix.size() + 1 && key.substr(0, ctrlPrefix.size()) == ctrlPrefix &&
      std::isalpha(static_cast<unsigned char>(key.back())))
    return std::string(1, static_cast<char>(key.back() & 0x1F));
  const auto named = namedKeys().find(key);
  if (named == namedKeys().end()) throw std::runtime_error("no such key: " + std::string(key));
  return named->second;
}

}  // namespace quorvel::ptytest
