/*
 * Checks the text console through fakes for the display, the keyboard and the speaker, mostly with
 * a fresh fixture for each case. Output goes through printText, tabTo and newLine into a grid of
 * cells, and the tests read that grid, the cursor and the attribute back. The grid reaches the
 * display only when the program waits or closes, so tests of drawing alone expect zero presents.
 * The later tests join the three ports: a full tone queue makes a beep wait, keys typed meanwhile
 * are held up to a bound, and a break ends the run by an exception.
 */
#include "console/text_console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/character_codes.h"
#include "console/colours.h"
#include "console/end_requested.h"
#include "errors/run_time_error.h"
#include "pictures/number_format.h"
#include "pictures/values_display.h"
#include "support/expect_end.h"
#include "support/expect_run_time_error.h"
#include "support/fake_ports.h"

namespace quorvel {
namespace {

using testing::ConsoleFixture;

// A text of n letters in turn, so that a misplaced cell shows.
Text letters(int n) {
  Text text;
  // The alphabet repeats every 26 letters and a row has 80 columns, so the same column of the next
  // row holds a different letter (row one starts with 'a', the next with 'c'). A text shifted by a
  // whole row is therefore noticed too.
  for (int i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// Row r (1 to 25) shows the letter 'A' + r - 1 in column 1.
void markEveryRow(TextConsole& console) {
  // Row 25 gets 'Y'. One glyph in column 1 stays clear of column 80, so the marking itself causes
  // no scroll.
  for (int row = 1; row <= screenRows; ++row) {
    console.locate(row, 1);
    console.printText(Text(1, static_cast<char>('A' + row - 1)));
  }
}

template <typename Action>
void expectArgumentError(Action action, Place place) {
  testing::expectRunTimeError(action, ErrorNumber::argumentOutOfRange, place);
}

// The cause matters: the end of input also ends the run through EndRequested, and must not pass
// for a break.
template <typename Action>
void expectBreakEnd(Action action) {
  testing::expectEnd(action, EndRequested::Cause::breakRequest);
}

// In an attribute the low four bits are the foreground, the next three the background and the top
// bit blink, so 0x07 is light grey on black.
TEST(TextConsole, StartsBlankInLightGreyWithTheCursorHomeAndPresentsNothing) {
  ConsoleFixture f;
  EXPECT_EQ(f.console.cursor(), (CursorPosition{1, 1}));
  EXPECT_EQ(f.console.attribute(), 0x07);
  for (const Cell& cell : f.console.cells()) EXPECT_EQ(cell, (Cell{32, 0x07}));
  EXPECT_EQ(f.display.presents, 0);
}

// firstCell is where the first letter lands. It differs from start when the text had to move to a
// new line.
struct FitCase {
  CursorPosition start;
  int length;
  CursorPosition firstCell;
  CursorPosition end;
};

// A text fits when start column + length - 1 is at most 80: from column 78 three letters end at 80
// and stay, from 79 they would end at 81 and move. The 100 letters fill row 6 and leave 20 for row
// 7, so the cursor ends in column 21.
TEST(TextConsole, TextsThatDoNotFitStartANewLineAndLongOnesWrap) {
  const FitCase cases[] = {
      {{5, 79}, 3, {6, 1}, {6, 4}},    // would pass column 80
      {{5, 78}, 3, {5, 78}, {6, 1}},   // ends exactly in column 80
      {{5, 1}, 80, {5, 1}, {6, 1}},    // a full row
      {{5, 5}, 100, {6, 1}, {7, 21}},  // longer than a row: new line first, then wraps
      {{5, 80}, 1, {5, 80}, {6, 1}},  {{5, 80}, 2, {6, 1}, {6, 3}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " from column " + std::to_string(c.start.column));
    ConsoleFixture f;
    f.console.locate(c.start.row, c.start.column);
    const Text text = letters(c.length);
    f.console.printText(text);
    EXPECT_EQ(f.console.cursor(), c.end);
    const std::size_t first = cellIndex(c.firstCell.row, c.firstCell.column);
    // Cells are stored row after row, so a plain running index follows the text across a wrap.
    for (std::size_t i = 0; i < text.size(); ++i)
      EXPECT_EQ(f.console.cells()[first + i].code, codeOf(text[i])) << i;
    // The cells on either side must still be blank: no letter was left on the old row before the
    // move, and none was written past the end.
    EXPECT_EQ(f.console.cells()[first - 1].code, 32);
    EXPECT_EQ(f.console.cells()[first + text.size()].code, 32);
  }
}

TEST(TextConsole, NewLineAfterAFullRowSkipsARow) {
  ConsoleFixture f;
  f.console.locate(5, 1);
  // The eightieth letter already takes the cursor to row 6, column 1, so newLine goes on to row 7
  // and row 6 stays empty.
  f.console.printText(letters(80));
  f.console.newLine();
  EXPECT_EQ(f.console.cursor(), (CursorPosition{7, 1}));
  EXPECT_EQ(f.rowText(6), Text(80, ' '));
}

// With no glyph to place, the fit rule must not move the cursor on, even from the last column.
TEST(TextConsole, EmptyTextWritesNothingEvenInColumnEighty) {
  ConsoleFixture f;
  f.console.locate(5, 80);
  f.console.printText("");
  EXPECT_EQ(f.console.cursor(), (CursorPosition{5, 80}));
  EXPECT_EQ(f.display.presents, 0);
}

// Row 25 lies outside the scrolled area. The cursor does not enter it by wrapping or by newLine
// from row 24, and newLine on row 25 itself scrolls and goes back to row 24.
TEST(TextConsole, ScrollingMovesRowsOneToTwentyFourUpAndKeepsRowTwentyFive) {
  const std::vector<std::pair<const char*, std::function<void(TextConsole&)>>> triggers = {
      {"glyph in column 80 of row 24",
       [](TextConsole& c) {
         c.locate(24, 80);
         c.printText("z");
       }},
      {"newLine on row 24",
       [](TextConsole& c) {
         c.locate(24, 5);
         c.newLine();
       }},
      {"newLine on row 25",
       [](TextConsole& c) {
         c.locate(25, 5);
         c.newLine();
       }},
  };
  for (const auto& [name, trigger] : triggers) {
    SCOPED_TRACE(name);
    ConsoleFixture f;
    markEveryRow(f.console);
    f.console.setColor(colour::white, colour::magenta);
    trigger(f.console);
    // Each row now shows the letter of the row below it: row 1 shows 'B', and the 'A' is gone.
    for (int row = 1; row <= 23; ++row)
      EXPECT_EQ(f.rowText(row, 1, 1), Text(1, static_cast<char>('A' + row))) << row;
    EXPECT_EQ(f.rowText(24), Text(80, ' '));
    // The row that scrolling opens takes the current colours, white (15) on magenta (5), and not
    // those of the rows around it.
    for (int column = 1; column <= screenColumns; ++column)
      EXPECT_EQ(f.attributeAt(24, column), 0x5F);
    EXPECT_EQ(f.rowText(25, 1, 1), "Y");
    EXPECT_EQ(f.console.cursor(), (CursorPosition{24, 1}));
  }
}

TEST(TextConsole, EveryCodeButTheControlCodesIsAGlyph) {
  Text glyphs;
  for (int code = 0; code <= 255; ++code) {
    // The control codes are 7, 9 to 13 and 28 to 31, ten in all, which leaves 256 - 10 = 246
    // glyphs.
    const bool control = (code >= 7 && code <= 13 && code != 8) || (code >= 28 && code <= 31);
    if (!control) glyphs += static_cast<char>(code);
  }
  ASSERT_EQ(glyphs.size(), 246u);
  ConsoleFixture f;
  f.console.setColor(colour::yellow, colour::black);
  f.console.printText(glyphs);  // longer than a row: starts on row 2
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    EXPECT_EQ(f.console.cells()[cellIndex(2, 1) + i],
              (Cell{static_cast<std::uint8_t>(glyphs[i]), 0x0E}))
        << i;
  // 246 glyphs are three full rows (2 to 4) and six more, so the cursor stops in row 5, column 7.
  EXPECT_EQ(f.console.cursor(), (CursorPosition{5, 7}));
}

TEST(TextConsole, CodeEightIsAGlyphNotABackspace) {
  ConsoleFixture f;
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the 'c'
  // would become part of the code.
  f.console.printText(
      "ab\x08"
      "c");
  EXPECT_EQ(f.rowText(1, 1, 4),
            "ab\x08"
            "c");
  EXPECT_EQ(f.console.cursor(), (CursorPosition{1, 5}));
}

TEST(TextConsole, CodeSevenRingsAndWritesNothing) {
  ConsoleFixture f;
  f.console.printText(
      "a\x07"
      "b");
  EXPECT_EQ(f.rowText(1, 1, 3), "ab ");
  EXPECT_EQ(f.console.cursor(), (CursorPosition{1, 3}));
  // Closing waits for queued tones, so the count read afterwards is final.
  f.console.close(LastPicture::kept);
  EXPECT_EQ(f.speaker.rings, 1);
}

struct ControlCase {
  const char* name;
  CursorPosition start;
  Text text;
  CursorPosition end;
};

// The four arrow codes stop at the edges of the screen: they neither wrap nor scroll. Down from
// row 24 therefore reaches row 25, where a line feed would scroll.
TEST(TextConsole, ControlCodesMoveTheCursorWithoutWriting) {
  const ControlCase cases[] = {
      {"line feed", {3, 5}, "\n", {4, 1}},
      {"carriage return", {3, 5}, "\r", {4, 1}},
      {"home", {7, 9}, "\x0b", {1, 1}},
      {"right", {3, 5}, "\x1c", {3, 6}},
      {"left", {3, 5}, "\x1d", {3, 4}},
      {"up", {3, 5}, "\x1e", {2, 5}},
      {"down", {3, 5}, "\x1f", {4, 5}},
      {"down onto row 25", {24, 5}, "\x1f", {25, 5}},
      {"right at column 80", {3, 80}, "\x1c", {3, 80}},
      {"left at column 1", {3, 1}, "\x1d", {3, 1}},
      {"up at row 1", {1, 5}, "\x1e", {1, 5}},
      {"down at row 25", {25, 5}, "\x1f", {25, 5}},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleFixture f;
    // On a marked screen a stray scroll or clear changes the cells; on a blank one it would pass
    // unseen.
    markEveryRow(f.console);
    const CellGrid before = f.console.cells();
    f.console.locate(c.start.row, c.start.column);
    f.console.printText(c.text);
    EXPECT_EQ(f.console.cursor(), c.end);
    EXPECT_EQ(f.console.cells(), before);
  }
}

TEST(TextConsole, LineFeedAndReturnWriteTheRestOnTheNextRow) {
  ConsoleFixture f;
  f.console.locate(3, 5);
  f.console.printText("a\nb\rc");
  EXPECT_EQ(f.rowText(3, 5, 2), "a ");
  EXPECT_EQ(f.rowText(4, 1, 2), "b ");
  EXPECT_EQ(f.rowText(5, 1, 2), "c ");
}

// The 'a' is written at row 9 and then wiped, and the 'b' follows at the home position. The
// cleared cells take the colours set before the text, not the ones they had.
TEST(TextConsole, FormFeedClearsTheScreenInTheCurrentColours) {
  ConsoleFixture f;
  markEveryRow(f.console);
  f.console.setColor(colour::white, colour::magenta);
  f.console.locate(9, 9);
  f.console.printText(
      "a\x0c"
      "b");
  EXPECT_EQ(f.console.cells()[0], (Cell{'b', 0x5F}));
  for (std::size_t i = 1; i < f.console.cells().size(); ++i)
    EXPECT_EQ(f.console.cells()[i], (Cell{32, 0x5F})) << i;
  EXPECT_EQ(f.console.cursor(), (CursorPosition{1, 2}));
}

struct TabCase {
  int column;
  int blanks;
  CursorPosition end;
};

// Stops lie at columns 1, 9, 17 and so on, so a tab writes 8 - (column - 1) % 8 blanks: from 6
// that is 3, ending at 9. From 79 the two blanks fill the row and the cursor wraps.
TEST(TextConsole, TabCodeWritesBlanksToTheNextStopOfEight) {
  const TabCase cases[] = {
      {1, 8, {3, 9}}, {6, 3, {3, 9}}, {9, 8, {3, 17}}, {79, 2, {4, 1}}, {80, 1, {4, 1}},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.column);
    ConsoleFixture f;
    f.console.locate(3, 1);
    // A row full of 'x' makes the written blanks visible and shows whether the neighbouring cells
    // were left alone.
    f.console.printText(Text(80, 'x'));
    f.console.setColor(colour::white, colour::magenta);
    f.console.locate(3, c.column);
    f.console.printText("\t");
    EXPECT_EQ(f.console.cursor(), c.end);
    EXPECT_EQ(f.rowText(3, c.column, c.blanks), Text(static_cast<std::size_t>(c.blanks), ' '));
    EXPECT_EQ(f.attributeAt(3, c.column + c.blanks - 1), 0x5F);
    // The neighbours are checked only where the row has one: none lies left of column 1 or right
    // of column 80.
    if (c.column > 1) {
      EXPECT_EQ(f.rowText(3, c.column - 1, 1), "x");
    }
    if (c.column + c.blanks <= 80) {
      EXPECT_EQ(f.rowText(3, c.column + c.blanks, 1), "x");
    }
  }
}

struct TabToCase {
  int from;
  int n;
  CursorPosition end;
};

// A target from 81 to 256 is folded by 80, so 85 means 5 and 256 means 16; 0, -3 and 257 mean
// column 1. A target left of the cursor is reached on the next row, and a target equal to the
// cursor column changes nothing.
TEST(TextConsole, TabToWritesBlanksUpToItsTargetColumn) {
  const TabToCase cases[] = {
      {1, 5, {3, 5}},    {5, 5, {3, 5}},    {10, 5, {4, 5}},  {1, 80, {3, 80}},
      {10, 0, {4, 1}},   {1, 0, {3, 1}},    {10, 81, {4, 1}}, {1, 85, {3, 5}},
      {1, 256, {3, 16}}, {10, 257, {4, 1}}, {10, -3, {4, 1}},
  };
  for (const TabToCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " from column " + std::to_string(c.from));
    ConsoleFixture f;
    for (int row = 3; row <= 4; ++row) {
      f.console.locate(row, 1);
      f.console.printText(Text(80, 'x'));
    }
    f.console.setColor(colour::white, colour::magenta);
    f.console.locate(3, c.from);
    const CellGrid before = f.console.cells();
    f.console.tabTo(c.n);
    EXPECT_EQ(f.console.cursor(), c.end);
    // After a move to row 4 the blanks start in column 1: from column 10 to target 5 they cover
    // columns 1 to 4. The target cell itself keeps its 'x'.
    const int firstBlank = c.end.row == 3 ? c.from : 1;
    const std::size_t blanks = static_cast<std::size_t>(c.end.column - firstBlank);
    EXPECT_EQ(f.rowText(c.end.row, firstBlank, static_cast<int>(blanks)), Text(blanks, ' '));
    EXPECT_EQ(f.rowText(c.end.row, c.end.column, 1), "x");
    // A move to column 1 of the next row must not blank the rest of the row it leaves.
    if (blanks == 0) {
      EXPECT_EQ(f.console.cells(), before);
    }
    if (blanks > 0) {
      EXPECT_EQ(f.attributeAt(c.end.row, firstBlank), 0x5F);
    }
  }
}

TEST(TextConsole, SetColorSetsForegroundBlinkAndBackground) {
  ConsoleFixture f;
  // Foreground 20 is 16 + 4: blink and colour 4. Background 9 acts as 1, which gives 0x94.
  f.console.setColor(20, 9);
  EXPECT_EQ(f.console.attribute(), 0x80 | 0x10 | 0x04);
  f.console.setColor(colour::yellow, colour::black);
  EXPECT_EQ(f.console.attribute(), 0x0E);
  f.console.setColor(4, 12);  // backgrounds 8 to 15 act as 0 to 7 and never set blink
  EXPECT_EQ(f.console.attribute(), 0x44);
  f.console.setColor(31, 15);
  EXPECT_EQ(f.console.attribute(), 0xFF);
  f.console.setColor(colour::white, colour::magenta);
  EXPECT_EQ(f.console.attribute(), 0x5F);
  f.console.clearScreen();
  for (const Cell& cell : f.console.cells()) EXPECT_EQ(cell, (Cell{32, 0x5F}));
  EXPECT_EQ(f.console.cursor(), (CursorPosition{1, 1}));
}

// The foreground is checked and stored before the background is looked at. A refused foreground
// changes nothing, but a refused background leaves the new foreground in force: after (7, 16) the
// attribute is 0x57, the old magenta under the new 7.
TEST(TextConsole, SetColorChecksTheForegroundFirst) {
  ConsoleFixture f;
  f.console.setColor(colour::white, colour::magenta);
  expectArgumentError([&] { f.console.setColor(32, 0); }, Place::setColor);
  EXPECT_EQ(f.console.attribute(), 0x5F);
  expectArgumentError([&] { f.console.setColor(-1, 0); }, Place::setColor);
  EXPECT_EQ(f.console.attribute(), 0x5F);
  expectArgumentError([&] { f.console.setColor(7, 16); }, Place::setColor);
  EXPECT_EQ(f.console.attribute(), 0x57);
  expectArgumentError([&] { f.console.setColor(17, -1); }, Place::setColor);
  EXPECT_EQ(f.console.attribute(), 0xD1);
  EXPECT_EQ(f.display.presents, 0);
}

TEST(TextConsole, LocateAcceptsTheScreenAndLeavesTheCursorOnARefusal) {
  ConsoleFixture f;
  f.console.locate(25, 80);
  EXPECT_EQ(f.console.cursor(), (CursorPosition{25, 80}));
  f.console.locate(7, 9);
  // Both coordinates are checked before either is stored: {1, 81} has a valid row, yet the cursor
  // stays in row 7.
  const CursorPosition refused[] = {{26, 1}, {0, 1}, {1, 0}, {1, 81}};
  for (const CursorPosition p : refused) {
    expectArgumentError([&] { f.console.locate(p.row, p.column); }, Place::locate);
    EXPECT_EQ(f.console.cursor(), (CursorPosition{7, 9}));
  }
  EXPECT_EQ(f.display.presents, 0);
}

TEST(TextConsole, InkeyHandsOverWaitingKeysInOrder) {
  // The second key is a two-character text starting with a zero character, so its length is given;
  // a plain literal would end at the zero.
  ConsoleFixture f({"a", Text("\0H", 2)});
  EXPECT_EQ(f.console.inkey(), "a");
  EXPECT_EQ(f.console.inkey(), Text("\0H", 2));
  EXPECT_EQ(f.console.inkey(), "");
  EXPECT_EQ(f.keyboard.waits(), 0);
}

// Fills the tone queue: one tone sounding and every place taken.
void fillTheToneQueue(TextConsole& console) {
  // The loop runs once more than there are places, because the first tone sounds at once and takes
  // none. The next beep then has to wait.
  for (std::size_t i = 0; i <= toneQueueCapacity; ++i) console.beep();
}

std::vector<Text> numberedKeys(int first, int last) {
  std::vector<Text> keys;
  for (int i = first; i <= last; ++i) keys.push_back(std::to_string(i));
  return keys;
}

std::vector<Text> keysHandedOver(TextConsole& console) {
  std::vector<Text> keys;
  // An empty text means that no key is waiting, which ends the loop.
  for (Text key; !(key = console.inkey()).empty();) keys.push_back(key);
  return keys;
}

// Keys that come while the program waits for a tone: the first 15 wait, in
// order, and the rest are dropped without a tone. Those still waiting at the
// next such wait count against the 15.
TEST(TextConsole, KeysTypedDuringAToneWaitAreHeldFifteenAtMost) {
  ConsoleFixture f;
  fillTheToneQueue(f.console);
  for (const Text& key : numberedKeys(1, 40)) f.keyboard.press(key);
  f.console.beep();  // waits for a place
  // The console has taken all 40 keys off the keyboard, though it keeps only the first 15.
  EXPECT_EQ(f.keyboard.keysLeft(), 0u);
  EXPECT_EQ(f.console.inkey(), "1");
  for (const Text& key : numberedKeys(41, 45)) f.keyboard.press(key);
  f.console.beep();  // waits again
  // Reading "1" left 14 keys held, so the second wait had room for one more: "41" is kept and 42
  // to 45 are dropped.
  std::vector<Text> expected = numberedKeys(2, 15);
  expected.push_back("41");
  EXPECT_EQ(keysHandedOver(f.console), expected);
  f.console.close(LastPicture::kept);
  // The filling made capacity + 1 tones and the two waiting beeps one each; dropped keys add none.
  EXPECT_EQ(f.speaker.rings, static_cast<int>(toneQueueCapacity) + 3);
}

// The end asked for is kept whatever the bound drops: one `*` past the 15
// (a second adds nothing), and a break, which then ends the run at once.
TEST(TextConsole, AnEndAskedForDuringABurstIsKept) {
  const Text quit(1, static_cast<char>(keyCode::quit));
  ConsoleFixture f;
  fillTheToneQueue(f.console);
  for (const Text& key : numberedKeys(1, 1000)) f.keyboard.press(key);
  f.keyboard.press(quit);
  f.keyboard.press(quit);
  f.console.beep();
  std::vector<Text> expected = numberedKeys(1, 15);
  expected.push_back(quit);
  EXPECT_EQ(keysHandedOver(f.console), expected);

  ConsoleFixture broken;
  fillTheToneQueue(broken.console);
  for (const Text& key : numberedKeys(1, 1000)) broken.keyboard.press(key);
  broken.keyboard.requestBreak();
  // The beep itself returns in spite of the break, which takes effect at the next inkey.
  broken.console.beep();
  expectBreakEnd([&] { broken.console.inkey(); });
}

// While the program reads keys nothing is bounded: a long entry arrives whole,
// also after a tone that found its place at once.
TEST(TextConsole, KeysTypedWhileTheProgramReadsKeysAreNotBounded) {
  ConsoleFixture f(numberedKeys(1, 40));
  // This tone sounds at once, so there is no wait during which keys would be collected and cut to
  // 15.
  f.console.beep();
  EXPECT_EQ(keysHandedOver(f.console), numberedKeys(1, 40));
}

TEST(TextConsole, ABreakDropsTheKeysTypedAheadToo) {
  ConsoleFixture f;
  fillTheToneQueue(f.console);
  for (const Text& key : numberedKeys(1, 3)) f.keyboard.press(key);
  // The wait moves the three keys from the keyboard into the console, so the break has to empty
  // that store as well.
  f.console.beep();
  f.keyboard.requestBreak();
  expectBreakEnd([&] { f.console.inkey(); });
  EXPECT_EQ(f.console.inkey(), "");
}

TEST(TextConsole, BreakTakesEffectAtTheNextKeyAndDropsEveryKey) {
  ConsoleFixture f;
  f.keyboard.requestBreak();
  EXPECT_EQ(f.console.inkey(), "");  // no key: the break waits
  EXPECT_TRUE(f.keyboard.breakPending());
  f.keyboard.press("1");
  f.keyboard.press("2");
  expectBreakEnd([&] { f.console.inkey(); });
  EXPECT_FALSE(f.keyboard.breakPending());
  EXPECT_EQ(f.keyboard.keysLeft(), 0u);
}

TEST(TextConsole, BreakEndsTheRunBeforeATextOrNumberIsWritten) {
  const std::vector<std::pair<const char*, std::function<void(TextConsole&)>>> writes = {
      {"printText", [](TextConsole& c) { c.printText("abc"); }},
      {"printText of nothing", [](TextConsole& c) { c.printText(""); }},
      {"printNumber", [](TextConsole& c) { printNumber(c, Extended::whole(42)); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    ConsoleFixture f({"k"});
    // From column 79 "abc" would need a new line, so an unmoved cursor shows that the break is
    // noticed before the fit rule acts.
    f.console.locate(5, 79);
    f.keyboard.requestBreak();
    // The init-capture is needed because C++17 does not let a lambda capture a structured binding
    // by its name.
    expectBreakEnd([&, &write = write] { write(f.console); });
    EXPECT_FALSE(f.keyboard.breakPending());
    EXPECT_EQ(f.keyboard.keysLeft(), 0u);
    EXPECT_EQ(f.console.cursor(), (CursorPosition{5, 79}));
    EXPECT_EQ(f.display.presents, 0);
    for (const Cell& cell : f.console.cells()) EXPECT_EQ(cell, (Cell{32, 0x07}));
  }
}

TEST(TextConsole, TabToNewLineAndTheFailureReportWriteDespiteABreak) {
  ConsoleFixture f({"k"});
  // These calls neither act on the break nor use it up, so it stays pending, with its key, for the
  // next call that heeds it.
  f.keyboard.requestBreak();
  f.console.tabTo(5);
  f.console.newLine();
  f.console.printTextPastBreak("Error");
  EXPECT_EQ(f.rowText(1, 1, 4), "    ");
  EXPECT_EQ(f.rowText(2, 1, 5), "Error");
  EXPECT_TRUE(f.keyboard.breakPending());
  EXPECT_EQ(f.keyboard.keysLeft(), 1u);
}

TEST(TextConsole, PrintNumberWritesTheNumberTextByTheFitRule) {
  const Extended value = Extended::whole(-12345);
  const Text text = formatNumber(value);
  ConsoleFixture f;
  // Only three columns are left from 78, too few for a sign and five digits, so the number moves
  // to row 6 whole.
  f.console.locate(5, 78);
  printNumber(f.console, value);
  EXPECT_EQ(f.rowText(6, 1, static_cast<int>(text.size())), text);
  EXPECT_EQ(f.console.cursor(), (CursorPosition{6, static_cast<int>(text.size()) + 1}));
}

TEST(TextConsole, DrawingPresentsNothingUntilTheProgramWaits) {
  ConsoleFixture f({"k"});
  f.console.clearScreen();
  f.console.setColor(14, 1);
  f.console.locate(3, 4);
  f.console.printText("ab");
  f.console.tabTo(9);
  // Many rows and several scrolls, still nothing sent.
  f.console.printText(letters(30 * 80) + "\x0c" + letters(5));
  f.console.locate(24, 1);
  f.console.newLine();
  f.console.printTextPastBreak("xyz");
  EXPECT_EQ(f.display.presents, 0);
}

// Each wait sends, in one present, exactly the cells written since the last one.
TEST(TextConsole, EveryWaitAndTheEndBringTheDisplayUpToDate) {
  const std::vector<std::pair<const char*, std::function<void(ConsoleFixture&)>>> waits = {
      {"inkey with a key", [](ConsoleFixture& f) { f.console.inkey(); }},
      {"inkey without a key",
       [](ConsoleFixture& f) {
         f.keyboard.discardKeys();
         f.console.inkey();
       }},
      {"awaitKey", [](ConsoleFixture& f) { f.console.awaitKey(); }},
      {"beep", [](ConsoleFixture& f) { f.console.beep(); }},
      {"a bell in a text", [](ConsoleFixture& f) { f.console.printText("\x07"); }},
      {"close", [](ConsoleFixture& f) { f.console.close(LastPicture::kept); }},
  };
  for (const auto& [name, wait] : waits) {
    SCOPED_TRACE(name);
    ConsoleFixture f({"k", "m"});
    f.console.printText("first");
    // This first wait takes "k" and sends "first", so the wait under test has only the three later
    // cells to send and finds "m" as its key.
    f.console.inkey();
    f.console.locate(7, 3);
    f.console.printText("ab");
    f.console.locate(9, 1);
    f.console.printText("c");
    wait(f);
    EXPECT_EQ(f.display.presents, 2);
    EXPECT_EQ(f.display.lastChanged.count(), 3u);
    EXPECT_TRUE(f.display.lastChanged[cellIndex(7, 3)] && f.display.lastChanged[cellIndex(7, 4)] &&
                f.display.lastChanged[cellIndex(9, 1)]);
    EXPECT_EQ(f.display.shown, f.console.cells());
  }
}

TEST(TextConsole, AWaitWithNothingNewPresentsNothing) {
  ConsoleFixture f;
  f.console.locate(3, 4);
  f.console.printText("");
  // From column 4 this moves to column 1 of the next row without writing a blank, so there is
  // still no changed cell to send.
  f.console.tabTo(1);
  f.console.setColor(14, 1);
  f.console.inkey();
  f.console.beep();
  f.console.close(LastPicture::kept);
  EXPECT_EQ(f.display.presents, 0);
}

TEST(TextConsole, AnEndOnBreakStillShowsWhatWasDrawn) {
  ConsoleFixture f({"k"});
  f.console.printText("drawn");
  f.keyboard.requestBreak();
  expectBreakEnd([&] { f.console.inkey(); });
  // The console must still be closed after the exception: that gives the cursor back, and by then
  // the drawn text must be on the display.
  f.console.close(LastPicture::kept);
  EXPECT_EQ(f.display.shown, f.console.cells());
  EXPECT_EQ(f.display.restores, 1);
}

TEST(TextConsole, CloseWaitsForTheTonesAndGivesTheCursorBackOnce) {
  ConsoleFixture f;
  for (int i = 0; i < 5; ++i) f.console.beep();
  f.console.locate(12, 34);
  f.console.close(LastPicture::kept);
  EXPECT_EQ(f.speaker.rings, 5);
  EXPECT_EQ(f.display.restoredAt, (CursorPosition{12, 34}));
  // A second close must do nothing, so that the cursor is not given back twice.
  f.console.close(LastPicture::kept);
  EXPECT_EQ(f.display.restores, 1);
}

TEST(TextConsole, AwaitKeyWaitsOnTheKeyboard) {
  ConsoleFixture f({"a"});
  // Waiting does not take the key: the inkey below still gets it. With the script used up, the
  // next wait ends the run.
  f.console.awaitKey();
  EXPECT_EQ(f.keyboard.waits(), 1);
  EXPECT_EQ(f.console.inkey(), "a");
  try {
    f.console.awaitKey();
    ADD_FAILURE() << "the end of input did not end the run";
  } catch (const EndRequested& end) {
    EXPECT_EQ(end.cause, EndRequested::Cause::endOfInput);
  }
}

// Nothing is typed: each wait lasts until its deadline, as a blocking one would.
class IdleKeyboard : public testing::ScriptedKeyboard {
 public:
  explicit IdleKeyboard(testing::CountingSpeaker& speaker) : speaker_(speaker) {}
  void awaitKey(std::optional<ConsoleClock::time_point> deadline) override {
    deadlines.push_back(deadline);
    // The tone queue reads its time from the speaker, so moving that clock to the deadline lets
    // the wait pass without real time going by. Without a deadline the call simply returns.
    if (deadline) speaker_.time = *deadline;
  }
  std::vector<std::optional<ConsoleClock::time_point>> deadlines;

 private:
  testing::CountingSpeaker& speaker_;
};

// Queued tones start on time while the program waits for a key: the wait
// ends at the next tone's start, and starts it; with none queued it has no end.
TEST(TextConsole, AKeyWaitEndsWhenTheNextToneIsDue) {
  constexpr std::chrono::microseconds length{200};
  // Declared before the keyboard, which keeps a reference to it and moves its clock.
  testing::CountingSpeaker speaker;
  IdleKeyboard keyboard(speaker);
  testing::RecordingDisplay display;
  TextConsole console({display, keyboard, speaker}, length);
  for (int i = 0; i < 3; ++i) console.beep();
  // The first tone sounds at time 0 and two are queued for 200 and 400 microseconds. The first two
  // waits end at those times and start a tone each; the third finds the queue empty and gets no
  // deadline.
  for (int i = 0; i < 3; ++i) console.awaitKey();
  const ConsoleClock::time_point start{};
  EXPECT_EQ(keyboard.deadlines, (std::vector<std::optional<ConsoleClock::time_point>>{
                                    start + length, start + 2 * length, std::nullopt}));
  EXPECT_EQ(speaker.ringTimes,
            (std::vector<ConsoleClock::time_point>{start, start + length, start + 2 * length}));
}

}  // namespace
}  // namespace quorvel
