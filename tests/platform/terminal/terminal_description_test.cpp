#include "platform/terminal/terminal_description.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quorvel {
namespace {

// A compiled entry: the six-number header, the names, then the booleans, of
// which the 29th is "bce".
std::string entry(int magic, int booleanCount, bool bce) {
  const std::string names = "test|made here";
  std::string bytes;
  for (const int number : {magic, static_cast<int>(names.size() + 1), booleanCount, 0, 0, 0}) {
    bytes += static_cast<char>(number & 0xFF);
    bytes += static_cast<char>(number >> 8);
  }
  bytes += names + '\0';
  for (int i = 0; i < booleanCount; ++i) bytes += static_cast<char>(i == 28 ? bce : i % 2);
  return bytes;
}

struct DescriptionCase {
  const char* term;
  const char* folder;  // beneath the terminfo folder
  std::string bytes;
  bool erases;
};

class TerminalEntry : public ::testing::Test {
 protected:
  TerminalEntry() {
    std::filesystem::create_directories(root_);
    ::setenv("TERMINFO", root_.c_str(), 1);
  }
  ~TerminalEntry() override {
    ::unsetenv("TERMINFO");
    std::filesystem::remove_all(root_);
  }
  void file(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(root_ / folder);
    std::ofstream(root_ / folder / name, std::ios::binary) << bytes;
  }
  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("quorvel-terminfo-" + std::to_string(::getpid()));
};

TEST_F(TerminalEntry, BackColourEraseIsReadFromTheEntryAndNeverGuessed) {
  const DescriptionCase cases[] = {
      {"qv-bce", "q", entry(0432, 38, true), true},
      {"qv-plain", "q", entry(0432, 38, false), false},
      {"qv-wide", "q", entry(01036, 40, true), true},
      {"qv-hex", "71", entry(0432, 38, true), true},  // filed under the letter's code
      {"qv-few", "q", entry(0432, 20, true), false},  // too few booleans to hold it
      {"qv-magic", "q", entry(0x1234, 38, true), false},
      {"qv-cut", "q", entry(0432, 38, true).substr(0, 30), false},
      {"qv-none", "", "", false},
  };
  for (const DescriptionCase& c : cases) {
    if (*c.folder) file(c.folder, c.term, c.bytes);
    EXPECT_EQ(describedTerminal(c.term).erasesInBackgroundColour, c.erases) << c.term;
  }
  file("q", "qv", entry(0432, 38, true));
  EXPECT_EQ(describedTerminal("../q/qv"), TerminalDescription{});
  EXPECT_EQ(describedTerminal(""), TerminalDescription{});
  EXPECT_EQ(describedTerminal(nullptr), TerminalDescription{});
}

// Entries as the terminfo compiler writes them, extended capabilities too
// (strings among them, before and after the flag): the colour count, in
// 16-bit numbers or the wide ones that 2^24 needs, and the RGB flag.
TEST_F(TerminalEntry, ColoursAndDirectColourAreReadFromACompiledEntry) {
  const struct {
    const char* term;
    const char* capabilities;
    TerminalDescription description;
  } cases[] = {
      {"qv-256", "bce, colors#256, Ss=\\E[%p1%d q, XT,", {true, 256, false}},
      {"qv-eight", "colors#8, cols#80,", {false, 8, false}},
      {"qv-direct", "colors#0x1000000, AX, RGB, Se=\\E[2 q, XT,", {false, 16777216, true}},
      {"qv-rgb", "bce, colors#256, Tc, Ms=\\E]52;%p1%s;%p2%s\\007, RGB,", {true, 256, true}},
      {"qv-none", "am, XT,", {}},
  };
  std::string source;
  for (const auto& c : cases)
    source += std::string(c.term) + "|made here,\n\t" + c.capabilities + "\n";
  const std::filesystem::path sourceFile = root_ / "entries.src";
  std::ofstream(sourceFile) << source;
  const std::string compile = "tic -x -o '" + root_.string() + "' '" + sourceFile.string() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  for (const auto& c : cases) EXPECT_EQ(describedTerminal(c.term), c.description) << c.term;
}

// What stands where an entry is looked for may be anything: only a regular
// file of entry size is read; the rest is no description, at once.
TEST_F(TerminalEntry, AnythingButARegularFileOfEntrySizeIsNoDescription) {
  std::filesystem::create_directories(root_ / "q" / "qv-folder");
  ASSERT_EQ(::mkfifo((root_ / "q" / "qv-fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", root_ / "q" / "qv-zero");
  file("q", "qv-huge", entry(0432, 38, true) + std::string(64 * 1024, '\0'));
  file("q", "qv-bce", entry(0432, 38, true));
  for (const char* term : {".", "..", "qv-folder", "qv-fifo", "qv-zero", "qv-huge"})
    EXPECT_EQ(describedTerminal(term), TerminalDescription{}) << term;
  EXPECT_TRUE(describedTerminal("qv-bce").erasesInBackgroundColour);
}

}  // namespace
}  // namespace quorvel
