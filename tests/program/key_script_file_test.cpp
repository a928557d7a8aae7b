// The shared key-script file: its syntax and the bytes a terminal sends for its keys.
#include "key_script_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace quorvel::ptytest {
namespace {

using Keys = std::vector<std::string>;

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

TEST(KeyScriptFile, RefusesLinesItCannotRead) {
  for (const char* line : {"no colon", ": Enter", "x: \"open", "x: Enter*", "x: \"a\"b"}) {
    std::istringstream in(line);
    EXPECT_THROW(readKeyScripts(in), std::runtime_error) << line;
  }
}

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
