// The Windows layer on a console of wine's (run on a pseudo-terminal, where
// wine gives the program a console): cells written and read back, keys put
// into the input buffer, the control handler called as the console would,
// the console's state taken over and given back.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/program.h"
#include "console/code_page_437.h"
#include "console/end_requested.h"
#include "platform/ansi/key_sequences.h"
#include "platform/windows/console_takeover.h"
#include "platform/windows/windows_display.h"
#include "platform/windows/windows_keyboard.h"
#include "support/fake_ports.h"
#include "support/key_script.h"

namespace quorvel::windows {
namespace {

HANDLE openConsole(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// A screen buffer of its own, 80 x 25 unless asked otherwise, filled with 'x'.
class ScreenBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(buffer_, INVALID_HANDLE_VALUE) << "no console: run on a terminal";
    resize(screenRows, screenColumns);
    FillConsoleOutputCharacterW(buffer_, L'x', screenCells, {0, 0}, &written_);
  }
  void TearDown() override { CloseHandle(buffer_); }

  // As a user resizes the window: the window one cell first, so that it fits any buffer.
  void resize(int rows, int columns) {
    const SMALL_RECT corner{0, 0, 0, 0},
        window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    SetConsoleWindowInfo(buffer_, TRUE, &corner);
    ASSERT_TRUE(SetConsoleScreenBufferSize(
        buffer_, {static_cast<SHORT>(columns), static_cast<SHORT>(rows)}));
    ASSERT_TRUE(SetConsoleWindowInfo(buffer_, TRUE, &window));
  }

  CHAR_INFO cellAt(int row, int column) const {
    CHAR_INFO cell{};
    SMALL_RECT region{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1),
                      static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)};
    ReadConsoleOutputW(buffer_, &cell, {1, 1}, {0, 0}, &region);
    return cell;
  }
  std::wstring rowText(int row, int columns) const {
    std::wstring text;
    for (int column = 1; column <= columns; ++column)
      text += static_cast<wchar_t>(cellAt(row, column).Char.UnicodeChar);
    return text;
  }

  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  DWORD written_ = 0;
};

void put(CellGrid& cells, CellMask& changed, int row, int column, Cell cell) {
  cells[static_cast<std::size_t>(cellIndex(row, column))] = cell;
  changed.set(static_cast<std::size_t>(cellIndex(row, column)));
}

TEST_F(ScreenBufferTest, ClassicPathWritesTheChangedCellsInTheirColoursAndNoOthers) {
  WindowsDisplay display(buffer_, OutputPath::classic);
  CellGrid cells{};
  CellMask changed;
  put(cells, changed, 2, 3, {'A', 0x1E});
  put(cells, changed, 5, 80, {196, 0x4F});
  put(cells, changed, 25, 1, {'z', 0x9E});  // blinking: shown steadily
  display.present(cells, changed, {});
  EXPECT_EQ(cellAt(2, 3).Char.UnicodeChar, L'A');
  EXPECT_EQ(cellAt(2, 3).Attributes, 0x1E);
  EXPECT_EQ(cellAt(5, 80).Char.UnicodeChar, L'\u2500');
  EXPECT_EQ(cellAt(5, 80).Attributes, 0x4F);
  EXPECT_EQ(cellAt(25, 1).Char.UnicodeChar, L'z');
  EXPECT_EQ(cellAt(25, 1).Attributes, 0x1E);
  // The first picture erased the window to the console's own colours.
  EXPECT_EQ(cellAt(1, 1).Char.UnicodeChar, L' ');
  // Later ones write only the rectangle of what changed, the known cells in
  // it as they stand, the others as the console has them.
  FillConsoleOutputCharacterW(buffer_, L'x', screenCells, {0, 0}, &written_);
  CellMask next;
  put(cells, next, 2, 5, {'B', 0x07});
  put(cells, next, 2, 1, {'C', 0x07});
  display.present(cells, next, {});
  EXPECT_EQ(rowText(2, 6), L"CxAxBx");
  EXPECT_EQ(cellAt(1, 1).Char.UnicodeChar, L'x');
}

TEST_F(ScreenBufferTest, TooSmallAWindowShowsTheNoticeUntilTheResize) {
  resize(20, 60);
  WindowsDisplay display(buffer_, OutputPath::classic);
  CellGrid cells{};
  CellMask changed;
  put(cells, changed, 1, 1, {'Q', 0x1F});
  display.present(cells, changed, {});
  EXPECT_TRUE(display.noticeShown());
  EXPECT_EQ(rowText(1, 35), L"80x25 needed, this window is 60x20.");
  resize(screenRows, screenColumns);
  display.resized();
  EXPECT_FALSE(display.noticeShown());
  EXPECT_EQ(cellAt(1, 1).Char.UnicodeChar, L'Q');
  EXPECT_EQ(cellAt(1, 1).Attributes, 0x1F);
}

// The whole program on the classic path, to a failure report: the console's
// buffer, read back, holds the console's cells, character and attribute,
// every one of them (what a Windows console shows, whatever wine's
// rendering of it on a terminal makes of them).
TEST_F(ScreenBufferTest, AfterAFailureReportTheBufferHoldsTheConsolesCells) {
  using namespace quorvel::testing;
  ScriptedKeyboard keyboard(
      keyScript({keepRows(7), entryOf("10000000000"), keepRows(2)}));  // the title, then the rows
  CountingSpeaker speaker;
  WindowsDisplay display(buffer_, OutputPath::classic);
  TextConsole console({display, keyboard, speaker}, std::chrono::microseconds(200));
  EntryText entry;
  runProgram(console, entry);
  ASSERT_EQ(rowText(16, 8), L"Error 11");
  for (int row = 1; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column) {
      const Cell want = console.cells()[static_cast<std::size_t>(cellIndex(row, column))];
      const CHAR_INFO got = cellAt(row, column);
      ASSERT_EQ(got.Char.UnicodeChar, static_cast<wchar_t>(unicodeOf(want.code)))
          << "row " << row << ", column " << column;
      ASSERT_EQ(got.Attributes, want.attribute & 0x7F) << "row " << row << ", column " << column;
    }
}

// On a console the escape path sends the same text as UTF-16: a console
// that does not take escape sequences (as this one is made) shows it as it
// is, a character a cell, where it can be read back.
TEST_F(ScreenBufferTest, EscapePathSendsTheEncodingAsUtf16) {
  DWORD mode = 0;
  GetConsoleMode(buffer_, &mode);
  SetConsoleMode(buffer_, mode & ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_PROCESSING));
  SetConsoleCursorPosition(buffer_, {0, 0});
  CellGrid cells{};
  CellMask changed;
  put(cells, changed, 1, 1, {196, 0x4E});
  put(cells, changed, 1, 2, {'7', 0x4E});
  WindowsDisplay display(buffer_, OutputPath::virtualTerminal);
  display.present(cells, changed, {});
  FrameWriter writer(ColourMode::trueColour, GlyphSet::utf8);
  writer.setWindowIsPicture(true);
  writer.update(cells, changed, {});
  const std::string bytes = writer.repaint();
  std::wstring expected;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) expected += static_cast<wchar_t>(byte);
  }
  expected[expected.find(L'\u00e2')] = L'\u2500';  // the one character of more than a byte
  std::wstring shown;
  for (int i = 0; i < static_cast<int>(expected.size()); ++i)
    shown +=
        static_cast<wchar_t>(cellAt(i / screenColumns + 1, i % screenColumns + 1).Char.UnicodeChar);
  EXPECT_EQ(shown, expected);
}

// The escape path's bytes are the shared encoding's, sent whole.
TEST(WindowsFilePath, OutputThatIsNoConsoleGetsTheEscapeEncodingsBytes) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "quorvel_layer_frame").string();
  const HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CellGrid cells{};
  CellMask changed;
  put(cells, changed, 3, 7, {'7', 0x4E});
  put(cells, changed, 3, 8, {196, 0x4E});
  {
    WindowsDisplay display(file, OutputPath::file);
    display.present(cells, changed, {});
  }
  CloseHandle(file);
  std::ifstream in(path, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), {}};
  in.close();
  std::filesystem::remove(path);
  // The first picture on an erased window, as a repaint.
  FrameWriter writer(ColourMode::trueColour, GlyphSet::utf8);
  writer.setWindowIsPicture(true);
  writer.update(cells, changed, {});
  EXPECT_EQ(written, writer.repaint());
  EXPECT_NE(written.find("\xe2\x94\x80"), std::string::npos);  // the line glyph as UTF-8
}

// Keys put into the console's input buffer as a keyboard would.
class ConsoleInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = openConsole(L"CONIN$");
    ASSERT_NE(input_, INVALID_HANDLE_VALUE) << "no console: run on a terminal";
    // As in a run: Ctrl+C a key, not a signal that ends the process.
    GetConsoleMode(input_, &modeFound_);
    SetConsoleMode(input_, runInputMode(modeFound_));
    FlushConsoleInputBuffer(input_);
    takeover::clearBreak();
  }
  void TearDown() override {
    SetConsoleMode(input_, modeFound_);
    CloseHandle(input_);
  }

  void type(WORD virtualKey, wchar_t character, DWORD state = 0) {
    INPUT_RECORD records[2]{};
    for (int i = 0; i < 2; ++i) {
      records[i].EventType = KEY_EVENT;
      KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      key.bKeyDown = i == 0;
      key.wRepeatCount = 1;
      key.wVirtualKeyCode = virtualKey;
      key.uChar.UnicodeChar = character;
      key.dwControlKeyState = state;
    }
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(input_, records, 2, &written));
  }
  WindowsKeyboard keyboard(bool refused = false) {
    return WindowsKeyboard({input_, takeover::wakeEvent(), [this] { ++resizes_; },
                            [refused] { return refused; }, [this] { ++refusals_; }});
  }

  HANDLE input_ = INVALID_HANDLE_VALUE;
  DWORD modeFound_ = 0;
  int resizes_ = 0;
  int refusals_ = 0;
};

TEST_F(ConsoleInputTest, KeyEventsBecomeKeyTextsAndResizesAreReported) {
  WindowsKeyboard keys = keyboard();
  type(0x70, 0);                          // F1
  type('C', L'\x03', LEFT_CTRL_PRESSED);  // Ctrl+C: a key
  type(VK_ESCAPE, L'\x1b');
  type(VK_SHIFT, 0, SHIFT_PRESSED);  // nothing
  type('5', L'5');
  INPUT_RECORD size{};
  size.EventType = WINDOW_BUFFER_SIZE_EVENT;
  size.Event.WindowBufferSizeEvent.dwSize = {80, 25};
  DWORD written = 0;
  WriteConsoleInputW(input_, &size, 1, &written);
  keys.awaitKey(std::nullopt);
  for (const Text& want : {scanKey(59), Text("\x03"), Text("\x1b"), Text("5")})
    EXPECT_EQ(keys.takeKey(), want);
  EXPECT_EQ(keys.takeKey(), std::nullopt);
  EXPECT_EQ(resizes_, 1);
}

TEST_F(ConsoleInputTest, WhileTheNoticeStandsKeysAreRefusedAndTheQuitKeyEnds) {
  WindowsKeyboard keys = keyboard(true);
  type('1', L'1');
  type('2', L'2');
  EXPECT_EQ(keys.takeKey(), std::nullopt);
  EXPECT_EQ(refusals_, 2);
  type(VK_MULTIPLY, L'*');
  try {
    keys.takeKey();
    ADD_FAILURE() << "the quit key did not end the run";
  } catch (const EndRequested& end) {
    EXPECT_EQ(end.cause, EndRequested::Cause::quit);
  }
}

TEST_F(ConsoleInputTest, AWaitEndsAtItsDeadlineWithNoKey) {
  WindowsKeyboard keys = keyboard();
  const auto deadline = ConsoleClock::now() + std::chrono::milliseconds(30);
  keys.awaitKey(deadline);
  EXPECT_GE(ConsoleClock::now(), deadline);
  EXPECT_EQ(keys.takeKey(), std::nullopt);
}

// The console calls the handler on a thread of its own; Ctrl+C is a key.
TEST_F(ConsoleInputTest, CtrlBreakFromTheHandlersThreadWakesTheWaitCtrlCDoesNot) {
  WindowsKeyboard keys = keyboard();
  EXPECT_TRUE(takeover::onControlEvent(CTRL_C_EVENT));
  EXPECT_FALSE(keys.breakPending());
  std::thread console([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    takeover::onControlEvent(CTRL_BREAK_EVENT);
  });
  keys.awaitKey(std::nullopt);
  console.join();
  EXPECT_TRUE(keys.breakPending());
  // The break acts at the next key: until one comes, waits block again.
  const auto deadline = ConsoleClock::now() + std::chrono::milliseconds(30);
  keys.awaitKey(deadline);
  EXPECT_GE(ConsoleClock::now(), deadline);
  keys.clearBreak();
  EXPECT_FALSE(keys.breakPending());
}

// Wine's console keeps no colour table (it reads as zeros): what is set is
// checked here, the rest of the state on the console.
TEST(WindowsTakeover, ThePcPaletteReplacesTheColourTableAndNothingElse) {
  CONSOLE_SCREEN_BUFFER_INFOEX found{};
  found.cbSize = sizeof found;
  found.dwSize = {120, 9001};
  found.srWindow = {0, 100, 119, 129};
  found.wAttributes = 0x1F;
  for (std::size_t i = 0; i < 16; ++i) found.ColorTable[i] = static_cast<COLORREF>(0x0C0C0C * i);
  const CONSOLE_SCREEN_BUFFER_INFOEX set = takeover::withPcPalette(found);
  EXPECT_EQ(set.ColorTable[1], 0xAA0000u);  // PC blue, as COLORREF (0x00BBGGRR)
  EXPECT_EQ(set.ColorTable[6], 0x0055AAu);  // PC brown
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(set.ColorTable[i], pcColourTable[i]) << i;
  EXPECT_EQ(set.dwSize.Y, 9001);
  EXPECT_EQ(set.srWindow.Top, 100);
  EXPECT_EQ(set.wAttributes, 0x1F);
}

// What the run changes is given back as it was found: a buffer too small
// for the picture is grown for the run, and shrunk again after it.
TEST_F(ScreenBufferTest, SizeCursorAndModesAreGivenBack) {
  resize(20, 60);
  const HANDLE input = openConsole(L"CONIN$");
  DWORD inputBefore = 0;
  GetConsoleMode(input, &inputBefore);
  CONSOLE_CURSOR_INFO cursorBefore{};
  GetConsoleCursorInfo(buffer_, &cursorBefore);

  takeover::begin(input, buffer_);
  ASSERT_TRUE(takeover::setPictureBuffer());
  CONSOLE_SCREEN_BUFFER_INFO during{};
  GetConsoleScreenBufferInfo(buffer_, &during);
  EXPECT_EQ(during.dwSize.X, screenColumns);
  EXPECT_EQ(during.dwSize.Y, screenRows);
  EXPECT_EQ(during.srWindow.Right - during.srWindow.Left + 1, screenColumns);
  EXPECT_EQ(during.srWindow.Bottom - during.srWindow.Top + 1, screenRows);
  DWORD inputDuring = 0;
  GetConsoleMode(input, &inputDuring);
  EXPECT_EQ(inputDuring & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
  CONSOLE_CURSOR_INFO cursorDuring{};
  GetConsoleCursorInfo(buffer_, &cursorDuring);
  EXPECT_FALSE(cursorDuring.bVisible);

  takeover::giveBack();
  CONSOLE_SCREEN_BUFFER_INFO after{};
  GetConsoleScreenBufferInfo(buffer_, &after);
  EXPECT_EQ(after.dwSize.X, 60);
  EXPECT_EQ(after.dwSize.Y, 20);
  EXPECT_EQ(after.srWindow.Right, 59);
  EXPECT_EQ(after.srWindow.Bottom, 19);
  DWORD inputAfter = 0;
  GetConsoleMode(input, &inputAfter);
  EXPECT_EQ(inputAfter, inputBefore);
  CONSOLE_CURSOR_INFO cursorAfter{};
  GetConsoleCursorInfo(buffer_, &cursorAfter);
  EXPECT_EQ(cursorAfter.bVisible, cursorBefore.bVisible);
  CloseHandle(input);
}

}  // namespace
}  // namespace quorvel::windows
