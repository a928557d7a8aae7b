#pragma once

#include <optional>

#include "console/console_ports.h"
#include "platform/ansi/key_decoder.h"

namespace quorvel {

// Keys typed on the page's terminal view. The page keeps each key press (or
// paste) apart, so nothing is held back for a timeout: where a press ends, a
// lone ESC is the Escape key at once. Its bytes are read only as keys are
// needed. The break request is the page's (Ctrl+Pause).
class BrowserKeyboard : public Keyboard {
 public:
  BrowserKeyboard();

  std::optional<Text> takeKey() override;
  // Waits on the page for the next key press or the deadline, using no
  // processor time meanwhile.
  void awaitKey(std::optional<ConsoleClock::time_point> deadline) override;
  bool breakPending() const override;
  void clearBreak() override;
  void discardKeys() override;

 private:
  // Decodes the next bytes the page holds; false when none are there.
  bool decodeNextInput();

  KeyDecoder decoder_;
};

}  // namespace quorvel
