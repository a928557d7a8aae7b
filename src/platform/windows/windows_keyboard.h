#pragma once

#include <windows.h>

#include <functional>

#include "console/console_ports.h"
#include "platform/ansi/key_decoder.h"

namespace quorvel::windows {

// Keys from the console's input events, each turned into the bytes a terminal
// sends for it and named by the shared key decoder. Waits block in
// WaitForMultipleObjects on the input and the break request's event, with the
// next tone's start as the only timeout.
class WindowsKeyboard : public Keyboard {
 public:
  struct Wiring {
    HANDLE input;
    HANDLE wake;                        // set with a break request
    std::function<void()> resized;      // a buffer size event came
    std::function<bool()> keysRefused;  // while the picture cannot be seen
    std::function<void()> refuseKey;    // the tone for a refused key
  };
  explicit WindowsKeyboard(Wiring wiring);

  std::optional<Text> takeKey() override;
  void awaitKey(std::optional<ConsoleClock::time_point> deadline) override;
  bool breakPending() const override;
  void clearBreak() override;
  void discardKeys() override;

 private:
  void readAvailable();
  void take(const INPUT_RECORD& record);
  void refuseKeys();

  Wiring wiring_;
  KeyDecoder decoder_;
  bool inputEnded_ = false;
};

}  // namespace quorvel::windows
