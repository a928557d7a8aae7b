#include "platform/windows/console_takeover.h"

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
  DWORD inputMode = 0, outputMode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  CONSOLE_SCREEN_BUFFER_INFOEX buffer{};
};
Saved saved;
std::atomic<bool> active{false};
std::atomic<bool> breakFlag{false};
HANDLE wake = nullptr;

// SetConsoleScreenBufferInfoEx takes the window's right and bottom as one
// past the last column and row, where GetConsoleScreenBufferInfoEx gives the
// last ones: without this the window shrinks by a cell at each call.
BOOL setBufferInfo(CONSOLE_SCREEN_BUFFER_INFOEX info) {
  ++info.srWindow.Right;
  ++info.srWindow.Bottom;
  return SetConsoleScreenBufferInfoEx(saved.output, &info);
}

BOOL WINAPI onControlEvent(DWORD event) {
  switch (event) {
    case CTRL_BREAK_EVENT:
      breakFlag.store(true);
      SetEvent(wake);
      return TRUE;
    case CTRL_C_EVENT:  // a key, which comes as its key event too (wine raises both)
      return TRUE;
    default:  // closed, logged off, shut down: the process ends after this
      giveBack();
      return FALSE;
  }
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
  wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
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

bool setPictureBuffer(bool pcPalette) {
  if (!saved.hasBuffer) return false;
  CONSOLE_SCREEN_BUFFER_INFOEX info = saved.buffer;
  if (pcPalette)
    for (std::size_t i = 0; i < pcColourTable.size(); ++i) info.ColorTable[i] = pcColourTable[i];
  CONSOLE_SCREEN_BUFFER_INFOEX picture = info;
  picture.dwSize = {static_cast<SHORT>(screenColumns), static_cast<SHORT>(screenRows)};
  picture.srWindow = {0, 0, static_cast<SHORT>(screenColumns - 1),
                      static_cast<SHORT>(screenRows - 1)};
  picture.dwCursorPosition = {0, 0};  // the one found may lie outside the new size
  if (setBufferInfo(picture)) return true;
  if (pcPalette) setBufferInfo(info);
  return false;
}

WORD attributesFound() {
  return saved.hasBuffer ? saved.buffer.wAttributes : WORD{0x07};
}

void giveBack() {
  if (!active.exchange(false)) return;
  if (saved.hasBuffer) setBufferInfo(saved.buffer);
  if (saved.hasCursor) SetConsoleCursorInfo(saved.output, &saved.cursor);
  if (saved.hasOutputMode) SetConsoleMode(saved.output, saved.outputMode);
  if (saved.hasInputMode) SetConsoleMode(saved.input, saved.inputMode);
}

bool breakRequested() {
  return breakFlag.load();
}
void clearBreak() {
  breakFlag.store(false);
}
HANDLE wakeEvent() {
  return wake;
}

}  // namespace quorvel::windows::takeover
