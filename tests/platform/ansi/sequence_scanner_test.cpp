#include "platform/ansi/sequence_scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

struct Prefix {
  std::string bytes;
  bool inside;
};

// Where output stops, for every form the terminal layer sends and the
// controls that end or leave a sequence running.
TEST(SequenceScanner, TellsWhetherOutputStopsInsideASequence) {
  const Prefix cases[] = {
      {"", false},
      {"ab", false},
      {"\xe2\x94", false},  // half a character is text, not a sequence
      {"\x1b", true},
      {"\x1b[", true},
      {"\x1b[0;93;4", true},
      {"\x1b[0;93;40m", false},
      {"\x1b[?25", true},
      {"\x1b[?25l", false},
      {"\x1b(", true},
      {"\x1b(B", false},
      {"\x1b[3\x07", true},  // a bell inside a sequence is rung and ends nothing
      {"\x1b[3\x18", false},
      {"\x1b[3\x1a", false},
      {"\x1b[3\x1b", true},  // ESC starts another sequence
      {"\x1b[3\x1b[2J", false},
      {"\x1bP$q", true},
      {"\x1bP$qm\x1b", true},
      {"\x1bP$qm\x1b\\", false},
      {"\x1b]0;title\x07", false},
      {"\x1b=", false},
  };
  for (const Prefix& prefix : cases) {
    SequenceScanner scanner;
    scanner.feed(prefix.bytes);
    EXPECT_EQ(scanner.inside(), prefix.inside) << testing::PrintToString(prefix.bytes);
  }
}

// A sequence cut between two writes is followed across them.
TEST(SequenceScanner, FollowsASequenceAcrossFeeds) {
  SequenceScanner scanner;
  scanner.feed("ab\x1b[2");
  EXPECT_TRUE(scanner.inside());
  scanner.feed(";5");
  EXPECT_TRUE(scanner.inside());
  scanner.feed("Hc");
  EXPECT_FALSE(scanner.inside());
}

}  // namespace
}  // namespace quorvel
