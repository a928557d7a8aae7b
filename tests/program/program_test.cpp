// The program itself on a terminal: its pictures, its entries and its ends,
// checked against the same run on a console with a fake display and against
// the texts and numbers it must show.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/colours.h"
#include "held_keys.h"
#include "in_process_runs.h"
#include "launches.h"
#include "pictures/main_screen_grid.h"
#include "pty_terminal.h"
#include "screen_match.h"
#include "support/key_script.h"

namespace quorvel::ptytest {
namespace {

using testing::entryOf;
using testing::keyScript;
using testing::scanKey;

constexpr std::string_view f1Key = "\x1bOP";
using namespace colour;

// The keys of a pass: `leftEntry` on the first row, ENTER on the others.
std::vector<Text> passWithLeftEntry(std::string_view leftEntry) {
  return testing::passOf({{"CL", leftEntry}});
}

std::string bytesOf(const std::vector<Text>& keys) {
  std::string bytes;
  for (const Text& key : keys) bytes += key;
  return bytes;
}

class ProgramTest : public ::testing::Test {
 protected:
  explicit ProgramTest(const ColourSetting& setting = trueColourSetting()) : setting_(setting) {}

  // Waits until the terminal shows what the program shows on a fake display after the same keys.
  void expectPictureAfter(const std::vector<Text>& keys) {
    const ConsolePicture expected = programInProcess(keys);
    EXPECT_TRUE(terminal_.waitUntil([&] {
      return mismatches(terminal_, expected.cells, setting_.mode).empty();
    })) << mismatches(terminal_, expected.cells, setting_.mode);
  }
  void startAtMainScreen() {
    ASSERT_TRUE(terminal_.waitForText(21, 28, "Press ENTER to continue"));
    terminal_.send(f1Key);
    ASSERT_TRUE(terminal_.waitForText(15, 18, " 5500 "));
  }
  void expectColours(int row, int column, int foreground, int background) {
    const TerminalCell cell = terminal_.cell(row, column);
    EXPECT_EQ(cell.foreground, expectedColour(setting_.mode, foreground)) << row << "," << column;
    EXPECT_EQ(cell.background, expectedColour(setting_.mode, background)) << row << "," << column;
  }
  // Where the picture stays, the shell's prompt goes on row 25, off the report line.
  void expectPromptBelowThePicture() { EXPECT_EQ(terminal_.cursor(), (CursorAt{25, 1})); }
  void expectTerminalGivenBack() {
    EXPECT_TRUE(terminal_.cursorVisible());
    EXPECT_TRUE(terminal_.penIsDefault());
    EXPECT_TRUE(sameSettings(terminal_.settingsNow(), terminal_.settingsAtStart()));
    // Nothing was cut: a CAN would only be drawn, by konsole and zutty among others.
    EXPECT_EQ(terminal_.cancels(), 0u);
  }

  ColourSetting setting_;
  PtyTerminal terminal_{programLaunch(setting_)};
};

class ProgramColourTest : public ProgramTest, public ::testing::WithParamInterface<ColourSetting> {
 protected:
  ProgramColourTest() : ProgramTest(GetParam()) {}
};

TEST_P(ProgramColourTest, TitleScreenShowsItsBoxesTextsAndPrompt) {
  expectPictureAfter({});
  EXPECT_EQ(terminal_.text(2, 34, 12), "QUORVEL 3.01");
  EXPECT_EQ(terminal_.text(3, 16, 47), "A Static Simulation of Cardiovascular Mechanics");
  EXPECT_EQ(terminal_.text(21, 28, 23), "Press ENTER to continue");
  for (int row = 1; row <= 10; ++row) {
    const int box = row <= 4 ? red : blue;
    expectColours(row, 13, lightGrey, black);
    expectColours(row, 14, row <= 4 ? white : lightCyan, box);
    expectColours(row, 67, row <= 4 ? white : lightCyan, box);
    expectColours(row, 68, lightGrey, black);
  }
  expectColours(21, 28, yellow, black);
  EXPECT_FALSE(terminal_.cursorVisible());
}

TEST_P(ProgramColourTest, AnyKeyLeadsToTheMainScreenWithTheDefaults) {
  startAtMainScreen();
  expectPictureAfter({scanKey(59)});
  for (int row : {5, 6, 8, 9, 10, 12, 13, 14})
    EXPECT_EQ(terminal_.text(row, 18, 7), " 1     ") << row;
  EXPECT_EQ(terminal_.text(15, 18, 6), " 5500 ");
  const std::vector<std::pair<int, std::string>> results = {
      {4, " 4828 "},  {8, " 4086 "},  {9, " 92 "},  {10, " 5.3 "},
      {12, " 1413 "}, {13, " 15.3 "}, {14, " 4.6 "}};
  for (const auto& [row, value] : results)
    EXPECT_EQ(terminal_.text(row, 55, static_cast<int>(value.size())), value);
  EXPECT_EQ(terminal_.text(5, 25, 3), "=> ");
  expectColours(1, 1, white, magenta);
  expectColours(5, 25, yellow, black);
  expectColours(3, 1, magenta, black);
  EXPECT_EQ(terminal_.text(3, 65, 2), "\u2500 ");
}

INSTANTIATE_TEST_SUITE_P(EveryColourMode, ProgramColourTest, ::testing::ValuesIn(colourSettings()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProgramTest, PassWithAnEntryRefreshesBothColumns) {
  startAtMainScreen();
  const std::vector<Text> pass = passWithLeftEntry(".5");
  terminal_.send(bytesOf(pass));
  expectPictureAfter(keyScript({{scanKey(59)}, pass}));
  EXPECT_EQ(terminal_.text(5, 18, 4), " .5 ");
  EXPECT_EQ(terminal_.text(4, 55, 6), " 3808 ");
  EXPECT_EQ(terminal_.text(5, 25, 3), "=> ");
}

// The shell gets the window in its own colours: on a light terminal no black
// strips are left behind the prompt, and the cursor shows on it.
TEST_F(ProgramTest, StarLeavesTheWholeWindowErasedInTheTerminalsColours) {
  startAtMainScreen();
  terminal_.send("12*");
  EXPECT_EQ(terminal_.waitForExit(), exitedWith(0));
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(terminal_.text(row), std::string(80, ' ')) << row;
    for (int column = 1; column <= 80; ++column) {
      const TerminalCell cell = terminal_.cell(row, column);
      ASSERT_EQ(cell.foreground, CellColour{}) << row << "," << column;
      ASSERT_EQ(cell.background, CellColour{}) << row << "," << column;
    }
  }
  EXPECT_EQ(terminal_.cursor(), (CursorAt{1, 1}));
  expectTerminalGivenBack();
}

TEST_F(ProgramTest, DivisionByZeroIsReportedBelowTheEntries) {
  startAtMainScreen();
  // The pulmonary arterial capacitance too large, ENTER on every other row.
  const std::vector<Text> pass = testing::passOf({{"CAP", "10000000000"}});
  terminal_.send(bytesOf(pass));
  EXPECT_EQ(terminal_.waitForExit(), exitedWith(0));
  const std::string report = "Error 11  at pgm-ctr: 20 ";
  const int row = mainGrid::lastLabelRow + 1;
  EXPECT_EQ(terminal_.text(row, 1, static_cast<int>(report.size())), report);
  for (int column = 1; column <= static_cast<int>(report.size()); ++column)
    expectColours(row, column, lightGrey, black);
  const ConsolePicture expected = programInProcess(keyScript({{scanKey(59)}, pass}));
  EXPECT_EQ(mismatches(terminal_, expected.cells, setting_.mode), "");
  EXPECT_EQ(terminal_.text(4, 55, 6), " 4828 ");
  expectPromptBelowThePicture();
  expectTerminalGivenBack();
}

TEST_F(ProgramTest, BreakEndsAtTheNextKeyKeepingTheScreen) {
  startAtMainScreen();
  expectPictureAfter({scanKey(59)});
  terminal_.signal(SIGINT);
  terminal_.send("1");
  EXPECT_EQ(terminal_.waitForExit(), exitedWith(0));
  const ConsolePicture expected = programInProcess({scanKey(59)});
  EXPECT_EQ(mismatches(terminal_, expected.cells, setting_.mode), "");
  expectPromptBelowThePicture();
  expectTerminalGivenBack();
}

TEST_F(ProgramTest, OverlongEntryEndsWithRunTimeError15) {
  startAtMainScreen();
  const std::string entry(32'768, '1');
  terminal_.send(entry);
  EXPECT_EQ(terminal_.waitForExit(), exitedWith(0));
  const ConsolePicture expected =
      programInProcess(keyScript({{scanKey(59)}, testing::keysOf(entry)}));
  EXPECT_EQ(mismatches(terminal_, expected.cells, setting_.mode), "");
  const std::string report = "Error 15  at pgm-ctr: 72 ";
  const CursorPosition end = expected.cursor;
  const int start = end.column - static_cast<int>(report.size());
  ASSERT_GE(start, 1);
  EXPECT_EQ(terminal_.text(end.row, start, static_cast<int>(report.size())), report);
  expectTerminalGivenBack();
}

Launch programInWindow(WindowSize window) {
  Launch launch = programLaunch();
  launch.window = window;
  return launch;
}

// Waits until the window shows the notice for its size.
bool waitForNotice(PtyTerminal& terminal) {
  const WindowSize window = terminal.window();
  const std::string notice = "80x25 needed, this window is " + std::to_string(window.columns) +
                             "x" + std::to_string(window.rows) + ".";
  return terminal.waitForText(1, 1, notice);
}

// A window larger than the picture, full of an earlier command's coloured
// output: the title screen is all that is left, in the terminal's own colours
// beside and below it.
TEST(ProgramInALargeWindow, WhatTheWindowHeldBeforeIsErased) {
  std::string earlierOutput;
  for (int row = 1; row <= 30; ++row) earlierOutput += "\x1b[41;33m" + std::string(100, 'x');
  PtyTerminal terminal(programInWindow({30, 100}), earlierOutput);
  const ConsolePicture expected = programInProcess({});
  ASSERT_TRUE(terminal.waitUntil([&] {
    return mismatches(terminal, expected.cells, trueColourSetting().mode).empty();
  })) << mismatches(terminal, expected.cells, trueColourSetting().mode);
  for (int row = 1; row <= 30; ++row)
    for (int column = row <= 25 ? 81 : 1; column <= 100; ++column) {
      const TerminalCell cell = terminal.cell(row, column);
      ASSERT_EQ(cell.character, U' ') << row << "," << column;
      ASSERT_EQ(cell.foreground, CellColour{}) << row << "," << column;
      ASSERT_EQ(cell.background, CellColour{}) << row << "," << column;
    }
}

// The most common window, 80x24, on a terminal that does not grow it: the
// notice tells both sizes, a key typed meanwhile is refused and does not
// leave the title unseen, and growing the window brings the title back.
TEST(ProgramInASmallWindow, KeysAreRefusedUntilTheWindowHoldsThePicture) {
  PtyTerminal terminal(programInWindow({24, 80}));
  ASSERT_TRUE(waitForNotice(terminal)) << terminal.text(1);
  EXPECT_EQ(terminal.sizeRequests(), (std::vector<WindowSize>{{25, 80}}));
  terminal.send("\r");
  EXPECT_TRUE(terminal.waitUntil([&] { return terminal.bells() == 1; }));
  terminal.resize({25, 80});
  const ConsolePicture title = programInProcess({});
  EXPECT_TRUE(terminal.waitUntil([&] {
    return mismatches(terminal, title.cells, trueColourSetting().mode).empty();
  })) << mismatches(terminal, title.cells, trueColourSetting().mode);
  terminal.send("\r");
  ASSERT_TRUE(terminal.waitForText(15, 18, " 5500 "));
  terminal.send("*");
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
  EXPECT_EQ(terminal.sizeRequests().size(), 1u);  // not grown, so nothing to give back
}

// In a fixed pane the quit key is the way out: it ends the run as a quit does.
TEST(ProgramInASmallWindow, TheQuitKeyEndsTheRunAsAQuit) {
  PtyTerminal terminal(programInWindow({20, 70}));
  ASSERT_TRUE(waitForNotice(terminal)) << terminal.text(1);
  terminal.send("*");
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(terminal.text(row), std::string(70, ' ')) << row;
  EXPECT_EQ(terminal.cursor(), (CursorAt{1, 1}));
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_EQ(terminal.bells(), 0);
}

// Where the terminal grows the window on request, the run starts at once at
// 80x25 and gives the window its size back at the end: after a quit, and
// after a signal's end.
TEST(ProgramInASmallWindow, AWindowThatGrowsIsGivenBackItsSize) {
  for (const bool quit : {true, false}) {
    PtyTerminal terminal(programInWindow({24, 100}));
    terminal.honourSizeRequests();
    ASSERT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue"));
    EXPECT_EQ(terminal.window(), (WindowSize{25, 100}));
    if (quit) {
      terminal.send("\r");
      ASSERT_TRUE(terminal.waitForText(15, 18, " 5500 "));
      terminal.send("*");
    } else {
      terminal.signal(SIGTERM);
    }
    EXPECT_EQ(terminal.waitForExit(), quit ? exitedWith(0) : killedBy(SIGTERM));
    EXPECT_EQ(terminal.sizeRequests(), (std::vector<WindowSize>{{25, 100}, {24, 100}})) << quit;
    EXPECT_EQ(terminal.window(), (WindowSize{24, 100})) << quit;
  }
}

// A key wait blocks: the program sits at its prompt without using the
// processor, and only a key moves it on (nothing else ends the wait).
TEST_F(ProgramTest, WaitingForAKeyUsesNoProcessorTimeAndEndsOnlyByAKey) {
  ASSERT_TRUE(terminal_.waitForText(21, 28, "Press ENTER to continue"));
  const double before = terminal_.runningCpuSeconds();
  terminal_.waitUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_LT(terminal_.runningCpuSeconds() - before, 0.05);
  terminal_.send(f1Key);
  expectPictureAfter({scanKey(59)});
  terminal_.send("*");
  EXPECT_EQ(terminal_.waitForExit(), exitedWith(0));
}

// Tones queued by refused keys sound one after another while the program
// waits for the next key, and that wait still costs no processor time.
TEST_F(ProgramTest, QueuedTonesSoundWhileTheProgramWaitsForAKey) {
  startAtMainScreen();
  const double before = terminal_.runningCpuSeconds();
  terminal_.send("abcd");
  EXPECT_TRUE(terminal_.waitUntil([&] { return terminal_.bells() == 4; })) << terminal_.bells();
  EXPECT_LT(terminal_.runningCpuSeconds() - before, 0.05);
  terminal_.send("*");
  EXPECT_EQ(terminal_.waitForExit(), exitedWith(0));
}

class HeldKeysTest : public ProgramTest, public ::testing::WithParamInterface<HeldKeys> {};

// Of the keys that come while the program waits for a place for their tones,
// 15 wait and the rest are dropped without a tone; so the end comes as soon
// after a burst of any length: once the queued tones and those of the 15 keys
// have sounded (each kept key's tone still sounds).
TEST_P(HeldKeysTest, TheEndComesAsSoonAfterAnyBurst) {
  startAtMainScreen();
  const EndAfterHeldKeys after = endAfterHeldKeys(terminal_, GetParam());
  EXPECT_EQ(after.end, exitedWith(0));
  EXPECT_LT(after.took, latestEndAfterHeldKeys()) << after.took.count() << " s";
  EXPECT_GT(after.took, latestEndAfterHeldKeys() - std::chrono::seconds(3))
      << after.took.count() << " s";
  // A burst comes whole before the first wait: exactly the tones counted.
  if (GetParam().apart.count() == 0) {
    EXPECT_EQ(terminal_.bells(), tonesAfterABurst());
  }
}

INSTANTIATE_TEST_SUITE_P(BurstsAndAHeldKey, HeldKeysTest, ::testing::ValuesIn(heldKeyCases()),
                         [](const auto& test) { return test.param.name; });

// A window made smaller and then whole again gets the whole picture back.
TEST_F(ProgramTest, ResizedWindowGetsThePictureBack) {
  startAtMainScreen();
  const std::vector<Text> pass = passWithLeftEntry(".5");
  terminal_.send(bytesOf(pass));
  expectPictureAfter(keyScript({{scanKey(59)}, pass}));
  terminal_.resize({20, 60});
  terminal_.resize({25, 80});
  expectPictureAfter(keyScript({{scanKey(59)}, pass}));
  EXPECT_FALSE(terminal_.cursorVisible());
}

// With no keys to come, the run ends at the start prompt; the title stays.
TEST(ProgramWithoutInput, EndsAtTheStartPromptKeepingTheTitle) {
  PtyTerminal terminal(programLaunch(trueColourSetting(), "C.UTF-8", ChildInput::devNull));
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
  const ConsolePicture expected = programInProcess({});
  EXPECT_EQ(mismatches(terminal, expected.cells, trueColourSetting().mode), "");
  EXPECT_EQ(terminal.text(2, 34, 12), "QUORVEL 3.01");
  EXPECT_EQ(terminal.cursor(), (CursorAt{25, 1}));
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_TRUE(sameSettings(terminal.settingsNow(), terminal.settingsAtStart()));
}

// Where the locale's character set is not UTF-8, the rules come from the
// terminal's line-drawing set and still show as lines.
TEST(ProgramWithoutUtf8, RulesAreDrawnAsLines) {
  PtyTerminal terminal(programLaunch(trueColourSetting(), "C"));
  ASSERT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue"));
  terminal.send("\r");
  ASSERT_TRUE(terminal.waitForText(15, 18, " 5500 "));
  std::string rule;
  for (int column = 1; column <= 65; ++column) rule += "\u2500";
  for (int row : {3, mainGrid::lastLabelRow + 1})
    EXPECT_EQ(terminal.text(row, 1, 66), rule + " ") << row;
  EXPECT_EQ(terminal.text(7, 23, 22), " SYSTEMIC CIRCULATION ");
  terminal.send("*");
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
}

}  // namespace
}  // namespace quorvel::ptytest
