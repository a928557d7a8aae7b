#include "platform/windows/windows_session.h"

#include <windows.h>

#include "platform/windows/console_choice.h"
#include "platform/windows/console_takeover.h"
#include "platform/windows/windows_display.h"
#include "platform/windows/windows_keyboard.h"
#include "platform/windows/windows_speaker.h"

namespace quorvel::windows {

namespace {

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Wine's ntdll has an export of its own that Windows' has not.
bool underWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Escape processing is asked for only where it would be used. Only the
// classic path changes the console's size: on the escape path it may be
// Windows Terminal's window, whose size is the user's.
OutputPath takeOutputPath(HANDLE output) {
  ConsoleFacts facts{isConsole(output), underWine(), false};
  if (facts.outputIsConsole && !facts.underWine) facts.takesEscapes = takeover::takeEscapes();
  const OutputPath path = chooseOutputPath(facts);
  if (path == OutputPath::classic) takeover::setPictureBuffer();
  return path;
}

}  // namespace

std::optional<std::string> consoleRefusal() {
  if (isConsole(GetStdHandle(STD_INPUT_HANDLE))) return std::nullopt;
  return "quorvel: the keys must come from a console window (standard input is none)\n";
}

struct WindowsSession::Parts {
  explicit Parts(HANDLE input, HANDLE output)
      : display(output, takeOutputPath(output)),
        keyboard({input, takeover::wakeEvent(), [this] { display.resized(); },
                  [this] { return display.noticeShown(); }, [this] { speaker.ring(); }}) {}

  WindowsDisplay display;
  WindowsKeyboard keyboard;
  WindowsSpeaker speaker;
};

WindowsSession::WindowsSession() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  takeover::begin(input, output);
  parts_ = std::make_unique<Parts>(input, output);
}

WindowsSession::~WindowsSession() {
  if (!parts_->display.restored()) takeover::giveBack();
}

ConsolePorts WindowsSession::ports() {
  return {parts_->display, parts_->keyboard, parts_->speaker};
}

}  // namespace quorvel::windows
