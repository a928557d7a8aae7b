#include "platform/windows/console_takeover.h"

#include <algorithm>
#include <atomic>

#include "platform/windows/console_cells.h"
#include "platform/windows/console_choice.h"

namespace quorvel::windows::takeover {

namespace {

// Static, so that the control handler's thread and the crash handler find it.
struct Saved {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  bool hasInputMode = false, hasOutputMode = false, hasCursor = false, hasBuffer = false;
  // What the classic path changed beside the modes and the cursor.
  bool coloursSet = false, sizeChanged = false;
  DWORD inputMode = 0, outputMode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  CONSOLE_SCREEN_BUFFER_INFOEX buffer{};
};
Saved saved;
std::atomic<bool> active{false};
std::atomic<bool> breakFlag{false};

// The buffer's size and its window, the window made one cell first so that
// it fits the buffer in any size; put back as it was if the console refuses.
bool resize(COORD size, const SMALL_RECT& window) {
  CONSOLE_SCREEN_BUFFER_INFO now{};
  if (!GetConsoleScreenBufferInfo(saved.output, &now)) return false;
  const SMALL_RECT corner{0, 0, 0, 0};
  SetConsoleWindowInfo(saved.output, TRUE, &corner);
  if (SetConsoleScreenBufferSize(saved.output, size) &&
      SetConsoleWindowInfo(saved.output, TRUE, &window))
    return true;
  SetConsoleScreenBufferSize(saved.output, now.dwSize);
  SetConsoleWindowInfo(saved.output, TRUE, &now.srWindow);
  return false;
}

// The colour table and attributes of `info`, the size and window kept as
// they are. Windows' SetConsoleScreenBufferInfoEx takes the window's right
// and bottom as one past the last column and row, wine's as the last ones;
// SetConsoleWindowInfo takes the last ones on both, and so puts the window
// right after it.
void setColours(const CONSOLE_SCREEN_BUFFER_INFOEX& info) {
  CONSOLE_SCREEN_BUFFER_INFOEX now{};
  now.cbSize = sizeof now;
  if (!GetConsoleScreenBufferInfoEx(saved.output, &now)) return;
  CONSOLE_SCREEN_BUFFER_INFOEX colours = info;
  colours.dwSize = now.dwSize;
  colours.srWindow = now.srWindow;
  colours.dwCursorPosition = now.dwCursorPosition;
  if (SetConsoleScreenBufferInfoEx(saved.output, &colours))
    SetConsoleWindowInfo(saved.output, TRUE, &now.srWindow);
}

// Grown, never shrunk: a smaller buffer would lose the console's history for
// good. The window grows from where it is, up where the buffer ends below it.
bool fitPicture() {
  CONSOLE_SCREEN_BUFFER_INFO now{};
  if (!GetConsoleScreenBufferInfo(saved.output, &now)) return false;
  const COORD size{std::max<SHORT>(now.dwSize.X, screenColumns),
                   std::max<SHORT>(now.dwSize.Y, screenRows)};
  if (size.X != now.dwSize.X || size.Y != now.dwSize.Y) {
    saved.sizeChanged = true;
    if (!SetConsoleScreenBufferSize(saved.output, size)) return false;
  }
  SMALL_RECT window = now.srWindow;
  const auto grow = [](SHORT& first, SHORT& last, SHORT cells, SHORT bufferCells) {
    if (last - first + 1 >= cells) return;
    last = static_cast<SHORT>(first + cells - 1);
    if (last >= bufferCells) {
      first = static_cast<SHORT>(bufferCells - cells);
      last = static_cast<SHORT>(bufferCells - 1);
    }
  };
  grow(window.Left, window.Right, screenColumns, size.X);
  grow(window.Top, window.Bottom, screenRows, size.Y);
  if (window.Left == now.srWindow.Left && window.Right == now.srWindow.Right &&
      window.Top == now.srWindow.Top && window.Bottom == now.srWindow.Bottom)
    return true;
  saved.sizeChanged = true;
  return SetConsoleWindowInfo(saved.output, TRUE, &window) != 0;
}

LONG WINAPI onCrash(EXCEPTION_POINTERS*) {
  giveBack();
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void begin(HANDLE input, HANDLE output) {
  saved.input = input;
  saved.output = output;
  saved.hasInputMode = GetConsoleMode(input, &saved.inputMode) != 0;
  saved.hasOutputMode = GetConsoleMode(output, &saved.outputMode) != 0;
  saved.hasCursor = GetConsoleCursorInfo(output, &saved.cursor) != 0;
  saved.buffer.cbSize = sizeof saved.buffer;
  saved.hasBuffer = GetConsoleScreenBufferInfoEx(output, &saved.buffer) != 0;
  wakeEvent();
  active.store(true);
  SetConsoleCtrlHandler(onControlEvent, TRUE);
  SetUnhandledExceptionFilter(onCrash);
  if (saved.hasInputMode) SetConsoleMode(input, runInputMode(saved.inputMode));
  if (saved.hasCursor) {
    CONSOLE_CURSOR_INFO hidden = saved.cursor;
    hidden.bVisible = FALSE;
    SetConsoleCursorInfo(output, &hidden);
  }
}

bool takeEscapes() {
  return saved.hasOutputMode &&
         SetConsoleMode(saved.output, escapeOutputMode(saved.outputMode)) != 0;
}

CONSOLE_SCREEN_BUFFER_INFOEX withPcPalette(const CONSOLE_SCREEN_BUFFER_INFOEX& found) {
  CONSOLE_SCREEN_BUFFER_INFOEX info = found;
  for (std::size_t i = 0; i < pcColourTable.size(); ++i) info.ColorTable[i] = pcColourTable[i];
  return info;
}

bool setPictureBuffer() {
  if (!saved.hasBuffer) return false;
  saved.coloursSet = true;
  setColours(withPcPalette(saved.buffer));
  return fitPicture();
}

WORD attributesFound() {
  return saved.hasBuffer ? saved.buffer.wAttributes : WORD{0x07};
}

void giveBack() {
  if (!active.exchange(false)) return;
  if (saved.sizeChanged) resize(saved.buffer.dwSize, saved.buffer.srWindow);
  if (saved.coloursSet) setColours(saved.buffer);
  if (saved.hasCursor) SetConsoleCursorInfo(saved.output, &saved.cursor);
  if (saved.hasOutputMode) SetConsoleMode(saved.output, saved.outputMode);
  if (saved.hasInputMode) SetConsoleMode(saved.input, saved.inputMode);
}

BOOL WINAPI onControlEvent(DWORD event) {
  switch (event) {
    case CTRL_BREAK_EVENT:
      breakFlag.store(true);
      SetEvent(wakeEvent());
      return TRUE;
    case CTRL_C_EVENT:  // a key, which comes as its key event too (wine raises both)
      return TRUE;
    default:  // closed, logged off, shut down: the process ends after this
      giveBack();
      return FALSE;
  }
}

bool breakRequested() {
  return breakFlag.load();
}
void clearBreak() {
  breakFlag.store(false);
}
// Made at the first call, before any handler can run (begin asks for it).
HANDLE wakeEvent() {
  static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return event;
}

}  // namespace quorvel::windows::takeover
