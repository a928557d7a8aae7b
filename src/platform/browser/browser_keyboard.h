#pragma once

#include <optional>

#include "console/console_ports.h"
#include "platform/ansi/key_decoder.h"

namespace quorvel {

// Keys typed on the page's terminal view. The view hands over each key press
// (or paste) whole, so nothing is held back for a timeout: a lone ESC is the
// Escape key at once. The break request is the page's (Ctrl+Pause).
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
  // Decodes the page's next key press; false when none has come.
  bool decodeNextInput();

  KeyDecoder decoder_;
};

}  // namespace quorvel
