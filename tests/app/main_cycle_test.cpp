/*
 * Runs the whole program on scripted keys, with a display that records and a speaker that counts,
 * and reads the screen back from the console's cells. A script that runs out of keys, or a break,
 * ends the run with status 0 and the screen kept, while the star clears it first. Many tests rely
 * on this: they stop supplying keys at the point where the screen is to be examined.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "pictures/main_screen_grid.h"
#include "support/fake_ports.h"
#include "support/key_script.h"

namespace quorvel {
namespace {

using testing::enterKey;
using testing::entryOf;
using testing::keepRows;
using testing::keyScript;
using testing::keysOf;
using testing::passOf;

// A key that never reaches the program: Ctrl+Break pressed at that point of the script.
const Text breakMark = "<break>";

// Takes the mark out of the script and requests a break in its place, so the program sees no key
// at that point.
class BreakingKeyboard : public testing::ScriptedKeyboard {
 public:
  using ScriptedKeyboard::ScriptedKeyboard;
  std::optional<Text> takeKey() override {
    std::optional<Text> key = ScriptedKeyboard::takeKey();
    // An empty optional differs from the mark too, so a script that has run out passes through
    // unchanged.
    if (key != breakMark) return key;
    requestBreak();
    return std::nullopt;
  }
};

const std::vector<Text> titleKey{testing::scanKey(59)};

struct ProgramFixture {
  explicit ProgramFixture(std::vector<Text> keys) : keyboard(std::move(keys)) {}
  int run() { return runProgram(console, entry); }
  // Rows and columns count from 1. Each cell gives one byte, so a line-drawing code such as 196
  // compares as a single char.
  std::string rowText(int row, int column = 1, int length = 80) const {
    std::string text;
    for (int c = column; c < column + length; ++c)
      text += static_cast<char>(console.cells()[cellIndex(row, c)].code);
    return text;
  }
  bool closed() const { return display.restoredAt.has_value(); }

  // The console is built on these three ports, so they are declared before it: members are
  // constructed in order of declaration and destroyed in reverse.
  BreakingKeyboard keyboard;
  testing::RecordingDisplay display;
  testing::CountingSpeaker speaker;
  TextConsole console{{display, keyboard, speaker}, std::chrono::microseconds(200)};
  EntryText entry;
};

TEST(Program, StarOnTheFirstEntryClearsTheScreenAndEnds) {
  ProgramFixture program(keyScript({titleKey, keysOf("*")}));
  EXPECT_EQ(program.run(), 0);
  for (const Cell& cell : program.console.cells()) {
    ASSERT_EQ(cell.code, ' ');
    // These three bits of the attribute hold the background colour.
    ASSERT_EQ(cell.attribute & 0x70, 0);  // black background
  }
  EXPECT_TRUE(program.closed());
  EXPECT_EQ(program.display.restoredAt, (CursorPosition{1, 1}));
}

TEST(Program, QuitWaitsForTheQueuedBells) {
  // The letters a, b and x ring once each and the star does not, which makes the three bells
  // expected below.
  ProgramFixture program(keyScript({titleKey, keysOf("ab"), keepRows(4), keysOf("x*")}));
  EXPECT_EQ(program.run(), 0);
  EXPECT_EQ(program.speaker.rings, 3);
}

TEST(Program, ShowsTheDefaultsAndRefreshesAfterAPass) {
  ProgramFixture program(keyScript({titleKey, passOf({{"CL", ".5"}})}));
  EXPECT_EQ(program.run(), 0);  // the keys ran out in the second pass: the screen is kept
  EXPECT_TRUE(program.closed());
  EXPECT_EQ(program.rowText(1, 16, 35), "A MODEL OF CARDIOVASCULAR MECHANICS");
  EXPECT_EQ(program.rowText(5, 18, 4), " .5 ");
  EXPECT_EQ(program.rowText(6, 18, 3), " 1 ");
  EXPECT_EQ(program.rowText(15, 18, 6), " 5500 ");
  EXPECT_EQ(program.rowText(4, 55, 6), " 3808 ");
  // The marker is back on the first row because the second pass was waiting there when the keys
  // ran out.
  EXPECT_EQ(program.rowText(5, 25, 3), "=> ");
}

TEST(Program, DefaultResultsAfterTheFirstComputation) {
  // The title key is the whole script, so the results are computed from the defaults and the run
  // ends at the first entry.
  ProgramFixture program(titleKey);
  EXPECT_EQ(program.run(), 0);
  struct Row {
    int row;
    std::string text;
  };
  for (const Row& r : {Row{4, " 4828 "}, Row{8, " 4086 "}, Row{9, " 92 "}, Row{10, " 5.3 "},
                       Row{12, " 1413 "}, Row{13, " 15.3 "}, Row{14, " 4.6 "}}) {
    EXPECT_EQ(program.rowText(r.row, 55, static_cast<int>(r.text.size())), r.text) << r.row;
  }
}

TEST(Program, AFailureIsReportedBelowTheEntriesInLightGrey) {
  ProgramFixture program(keyScript({titleKey, passOf({{"CAP", "10000000000"}})}));
  EXPECT_EQ(program.run(), 0);
  const std::string report = "Error 11  at pgm-ctr: 20 ";
  // On the lower rule, the row below the last entry.
  const int row = mainGrid::lastLabelRow + 1;
  // The report is 25 characters long, so column 26 still shows the rule's line character.
  EXPECT_EQ(program.rowText(row, 1, 26), report + static_cast<char>(196));
  for (int column = 1; column <= 25; ++column)
    ASSERT_EQ(program.console.cells()[cellIndex(row, column)].attribute, 0x07);
  // The rule keeps its own colour right after the report, so the light grey must not spill over.
  EXPECT_EQ(program.console.cells()[cellIndex(row, 26)].attribute, 0x05);
  EXPECT_EQ(program.rowText(4, 55, 6), " 4828 ");  // the previous cycle's values stay
  EXPECT_EQ(program.display.restoredAt, (CursorPosition{row, 26}));
}

TEST(Program, ABreakEndsAtTheNextKeyWithTheScreenKept) {
  struct Case {
    const char* when;
    std::vector<Text> keys;
    int row;
    std::string kept;
  };
  // Each script has a key after the break, and it must have no effect: Enter does not leave the
  // start prompt, and the 3 is not echoed after "12".
  const Case cases[] = {
      {"at the start prompt", {breakMark, enterKey}, 21, std::string(27, ' ') + "Press ENTER"},
      {"in an entry", keyScript({titleKey, keysOf("12"), {breakMark}, keysOf("3")}), 5,
       "LEFT VENTR." + std::string(7, ' ') + "1" + std::string(5, ' ') + "=> 12 "},
  };
  for (const Case& c : cases) {
    ProgramFixture program(c.keys);
    EXPECT_EQ(program.run(), 0) << c.when;
    EXPECT_EQ(program.rowText(c.row, 1, static_cast<int>(c.kept.size())), c.kept) << c.when;
    EXPECT_TRUE(program.closed()) << c.when;
  }
}

}  // namespace
}  // namespace quorvel
