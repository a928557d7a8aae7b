#include "platform/windows/windows_keyboard.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "console/character_codes.h"
#include "console/end_requested.h"
#include "platform/windows/console_takeover.h"
#include "platform/windows/key_events.h"

namespace quorvel::windows {

namespace {

static_assert(keyState::rightAlt == RIGHT_ALT_PRESSED && keyState::leftAlt == LEFT_ALT_PRESSED &&
              keyState::rightCtrl == RIGHT_CTRL_PRESSED &&
              keyState::leftCtrl == LEFT_CTRL_PRESSED && keyState::shift == SHIFT_PRESSED);
static_assert(virtualKey::cancel == VK_CANCEL && virtualKey::tab == VK_TAB &&
              virtualKey::alt == VK_MENU);

// Milliseconds until the deadline, rounded up, so that the wait never ends
// before it; INFINITE without one.
DWORD timeoutFor(std::optional<ConsoleClock::time_point> deadline) {
  if (!deadline) return INFINITE;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - ConsoleClock::now());
  return static_cast<DWORD>(std::clamp<long long>(left.count(), 0, INFINITE - 1));
}

}  // namespace

WindowsKeyboard::WindowsKeyboard(Wiring wiring) : wiring_(std::move(wiring)) {}

std::optional<Text> WindowsKeyboard::takeKey() {
  readAvailable();
  refuseKeys();
  return decoder_.takeKey();
}

void WindowsKeyboard::awaitKey(std::optional<ConsoleClock::time_point> deadline) {
  for (;;) {
    readAvailable();
    refuseKeys();
    // A break pending alone does not end the wait: it acts at the next key
    // (the wake event, which the break sets once, ends the wait it came in).
    if (decoder_.hasKey()) return;
    if (inputEnded_) throw EndRequested{EndRequested::Cause::endOfInput};
    if (deadline && ConsoleClock::now() >= *deadline) return;
    const std::array<HANDLE, 2> handles = {wiring_.input, wiring_.wake};
    const DWORD woke = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(),
                                              FALSE, timeoutFor(deadline));
    if (woke == WAIT_FAILED) inputEnded_ = true;
    if (woke == WAIT_OBJECT_0 + 1) return;
  }
}

bool WindowsKeyboard::breakPending() const {
  return takeover::breakRequested();
}
void WindowsKeyboard::clearBreak() {
  takeover::clearBreak();
}

void WindowsKeyboard::discardKeys() {
  decoder_.discardKeys();
  FlushConsoleInputBuffer(wiring_.input);
}

// Every event waiting, without blocking: the wait on the input handle ends
// for any event, and each is read here, so that no wait comes back at once.
void WindowsKeyboard::readAvailable() {
  std::array<INPUT_RECORD, 64> records{};
  while (!inputEnded_) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(wiring_.input, &waiting)) inputEnded_ = true;
    if (waiting == 0) return;
    DWORD count = 0;
    if (!ReadConsoleInputW(wiring_.input, records.data(), static_cast<DWORD>(records.size()),
                           &count) ||
        count == 0) {
      inputEnded_ = true;
      return;
    }
    for (DWORD i = 0; i < count; ++i) take(records[i]);
  }
}

// Each key event holds whole key presses: nothing is left to wait for.
void WindowsKeyboard::take(const INPUT_RECORD& record) {
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    wiring_.resized();
    return;
  }
  if (record.EventType != KEY_EVENT) return;
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  decoder_.feed(terminalBytesOf({key.bKeyDown != 0, key.wRepeatCount, key.wVirtualKeyCode,
                                 static_cast<char16_t>(key.uChar.UnicodeChar),
                                 static_cast<std::uint32_t>(key.dwControlKeyState)}));
  if (decoder_.waitingForMore()) decoder_.timePassed();
}

// As on a terminal: a key typed while the notice stands in for the picture
// is refused with the tone, and the quit key still ends the run.
void WindowsKeyboard::refuseKeys() {
  while (decoder_.hasKey() && wiring_.keysRefused()) {
    if (decoder_.takeKey() == Text(1, static_cast<char>(keyCode::quit)))
      throw EndRequested{EndRequested::Cause::quit};
    wiring_.refuseKey();
  }
}

}  // namespace quorvel::windows
