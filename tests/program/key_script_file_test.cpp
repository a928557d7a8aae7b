// The shared key-script file: its syntax and the bytes a terminal sends for its keys.
#include "key_script_file.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include "model/parameter_set.h"

namespace quorvel::ptytest {
namespace {

using Keys = std::vector<std::string>;

Keys keyScriptOf(std::initializer_list<Keys> parts) {
  Keys keys;
  for (const Keys& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// An empty line gives no script, but a name with nothing after its colon gives one with no keys. A
// count repeats a whole quoted run, and a quoted blank is a key.
TEST(KeyScriptFile, ReadsNamesQuotedRunsCountsAndSkipsComments) {
  std::istringstream in(
      "# a comment\n"
      "\n"
      "empty:\n"
      "mixed: Enter \"1.5\"  Ctrl+c F1*2 \"ab\"*2 \" \"\n");
  const std::vector<KeyScript> scripts = readKeyScripts(in);
  ASSERT_EQ(scripts.size(), 2U);
  EXPECT_EQ(scripts[0].name, "empty");
  EXPECT_EQ(scripts[0].keys, Keys{});
  EXPECT_EQ(scripts[1].name, "mixed");
  EXPECT_EQ(scripts[1].keys,
            (Keys{"Enter", "1", ".", "5", "Ctrl+c", "F1", "F1", "a", "b", "a", "b", " "}));
}

// The words for Enter on rows count by the parameter table, from the row
// that the keys before them have reached (the first key passes the title).
TEST(KeyScriptFile, PassWordsEnterTheRowsTheTableHas) {
  const auto enters = [](std::size_t count) { return Keys(count, "Enter"); };
  const std::size_t rows = parameterTable.size();
  const std::string last(parameterTable.back().symbol), third(parameterTable[2].symbol);
  // In the third case the Enter after the 5 enters the first row, so `rest` adds one fewer than
  // the table's rows and both together make `rows`. After a whole pass `rest` adds nothing, and
  // neither does a second `to` the row already reached. Quoted, `pass` is four characters.
  const std::vector<std::pair<std::string, Keys>> cases = {
      {"x: F1 pass", keyScriptOf({{"F1"}, enters(rows)})},
      {"x: Enter pass*2 \"5\"", keyScriptOf({{"Enter"}, enters(2 * rows), {"5"}})},
      {"x: Enter \"5\" Enter rest", keyScriptOf({{"Enter", "5"}, enters(rows)})},
      {"x: Enter pass rest \"5\"", keyScriptOf({{"Enter"}, enters(rows), {"5"}})},
      {"x: Enter to " + third + " \"2\" Enter",
       keyScriptOf({{"Enter"}, enters(2), {"2", "Enter"}})},
      {"x: Enter to " + last + " to " + last, keyScriptOf({{"Enter"}, enters(rows - 1)})},
      {"x: Enter \"pass\" Enter rest", keyScriptOf({{"Enter", "p", "a", "s", "s"}, enters(rows)})},
  };
  for (const auto& [line, keys] : cases) {
    std::istringstream in(line);
    EXPECT_EQ(readKeyScripts(in).front().keys, keys) << line;
  }
}

// An ending is only recorded: it adds no keys and is not checked against them, so script b keeps
// its single Enter beside `at CR`. The index 1 holds while CR is second in the parameter table.
TEST(KeyScriptFile, ReadsWhereAScriptEnds) {
  using Kind = ScriptEnding::Kind;
  std::istringstream in(
      "a: -> title\nb: Enter -> at CR\nc: Enter pass -> after pass 1\nd: \"*\" -> ended\ne: "
      "Enter\n");
  const std::vector<KeyScript> scripts = readKeyScripts(in);
  ASSERT_EQ(scripts.size(), 5U);
  EXPECT_EQ(scripts[0].ending.kind, Kind::title);
  EXPECT_EQ(scripts[1].ending.kind, Kind::atRow);
  EXPECT_EQ(scripts[1].ending.rowIndex, 1);
  EXPECT_EQ(scripts[1].keys, Keys{"Enter"});
  EXPECT_EQ(scripts[2].ending.kind, Kind::afterPass);
  EXPECT_EQ(scripts[2].ending.passes, 1);
  EXPECT_EQ(scripts[3].ending.kind, Kind::ended);
  EXPECT_EQ(scripts[4].ending.kind, Kind::unstated);
}

// Among the refused are `pass` and `rest` before any key has passed the title, `pass` once an
// Enter has entered the first row, and `to CL` from RS, which lies further down the table. `->
// after pass` fails because the prefix looked for ends in a blank.
TEST(KeyScriptFile, RefusesLinesItCannotRead) {
  for (const char* line :
       {"no colon", ": Enter", "x: \"open", "x: Enter*", "x: \"a\"b", "x: pass", "x: rest",
        "x: Enter \"1\" Enter pass", "x: Enter to RS to CL", "x: Enter to XX", "x: -> there",
        "x: -> at XX", "x: -> after pass", "x: -> after pass two"}) {
    std::istringstream in(line);
    EXPECT_THROW(readKeyScripts(in), std::runtime_error) << line;
  }
}

// Ctrl+c goes through the masking branch and the named keys through the map; 5 and * are sent as
// they stand.
TEST(KeyScriptFile, KeysBecomeTheBytesOfAnXtermFamilyTerminal) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"5", "5"},         {"*", "*"},
      {"Enter", "\r"},    {"Backspace", "\x7f"},
      {"Ctrl+c", "\x03"}, {"F1", "\x1bOP"},
      {"F5", "\x1b[15~"}, {"ArrowUp", "\x1b[A"},
      {"Home", "\x1b[H"}, {"Delete", "\x1b[3~"},
      {"Escape", "\x1b"},
  };
  for (const auto& [key, bytes] : cases) EXPECT_EQ(terminalBytes(key), bytes) << key;
  EXPECT_THROW(terminalBytes("Hyper"), std::runtime_error);
}

}  // namespace
}  // namespace quorvel::ptytest
