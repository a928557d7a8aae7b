#pragma once

#include <windows.h>

namespace quorvel::windows::takeover {

// What the run changes on the console, saved once at the start and given
// back on every end: the input and output modes, the cursor's size and
// visibility, and the screen buffer's size, window, attributes and colour
// table. Begin also installs the control handler, which takes Ctrl+Break
// as the break request and gives the console back when its window is closed or the session ends,
// and a last handler of crashes that gives it back too.
void begin(HANDLE input, HANDLE output);

// Turns the console's escape processing on; false when it refuses it.
bool takeEscapes();

// The classic path's console: the PC's colours as its colour table, and the
// screen buffer and its window grown to 80 x 25 where they are smaller and
// the console allows it. False when it refused the size.
bool setPictureBuffer();

// The screen buffer's state as found, with the PC's colours as its colour table.
CONSOLE_SCREEN_BUFFER_INFOEX withPcPalette(const CONSOLE_SCREEN_BUFFER_INFOEX& found);

// The screen buffer's attributes as found (for a picture erased at the end).
WORD attributesFound();

// Everything begin saved and changed, as found; once only, from any thread.
void giveBack();

// The break request, set by the control handler's thread and nothing else
// (it does no arithmetic: threads start with the x87 unit at 53 bits).
// Ctrl+C is an ordinary key, never a break.
bool breakRequested();
void clearBreak();
// Set with the break request, so that a key wait wakes for it.
HANDLE wakeEvent();

// The control handler that begin installs (the tests call it: wine cannot
// raise a real Ctrl+Break).
BOOL WINAPI onControlEvent(DWORD event);

}  // namespace quorvel::windows::takeover
