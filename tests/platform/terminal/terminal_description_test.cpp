#include "platform/terminal/terminal_description.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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

class TerminalDescription : public ::testing::Test {
 protected:
  TerminalDescription() {
    std::filesystem::create_directories(root_);
    ::setenv("TERMINFO", root_.c_str(), 1);
  }
  ~TerminalDescription() override {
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

TEST_F(TerminalDescription, BackColourEraseIsReadFromTheEntryAndNeverGuessed) {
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
    EXPECT_EQ(erasesInBackgroundColour(c.term), c.erases) << c.term;
  }
  file("q", "qv", entry(0432, 38, true));
  EXPECT_FALSE(erasesInBackgroundColour("../q/qv"));
  EXPECT_FALSE(erasesInBackgroundColour(""));
  EXPECT_FALSE(erasesInBackgroundColour(nullptr));
}

// What stands where an entry is looked for may be anything: only a regular
// file of entry size is read; the rest is no description, at once.
TEST_F(TerminalDescription, AnythingButARegularFileOfEntrySizeIsNoDescription) {
  std::filesystem::create_directories(root_ / "q" / "qv-folder");
  ASSERT_EQ(::mkfifo((root_ / "q" / "qv-fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", root_ / "q" / "qv-zero");
  file("q", "qv-huge", entry(0432, 38, true) + std::string(64 * 1024, '\0'));
  file("q", "qv-bce", entry(0432, 38, true));
  for (const char* term : {".", "..", "qv-folder", "qv-fifo", "qv-zero", "qv-huge"})
    EXPECT_FALSE(erasesInBackgroundColour(term)) << term;
  EXPECT_TRUE(erasesInBackgroundColour("qv-bce"));
}

}  // namespace
}  // namespace quorvel
