#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "console/console_ports.h"
#include "platform/ansi/key_decoder.h"

namespace quorvel {

// Keys from a terminal (or a pipe of keys) on inputFd. Waits block in select()
// on the input and the self-pipe the signal handlers write to; a timeout is
// used only for a deadline (a tone due) and while a lone ESC or a partial
// sequence waits for the rest.
class TerminalKeyboard : public Keyboard {
 public:
  static constexpr std::chrono::milliseconds escapeTimeout{30};

  struct Wiring {
    int inputFd;
    int wakeFd;                            // -1: no self-pipe
    std::function<void()> serviceSignals;  // called before every look at the input
    std::function<bool()> breakRequested;
    std::function<void()> clearBreak;
    std::function<bool()> keysRefused;  // while the picture cannot be seen
    std::function<void()> refuseKey;    // the bell for a refused key
  };

  TerminalKeyboard(Wiring wiring, KeyDecoder::Options options);

  // Never looks at the input: a key typed since the last awaitKey is read by the next one.
  std::optional<Text> takeKey() override;
  void awaitKey(std::optional<ConsoleClock::time_point> deadline) override;
  bool breakPending() const override { return wiring_.breakRequested(); }
  void clearBreak() override { wiring_.clearBreak(); }
  void discardKeys() override;

 private:
  // What a wait ended with; nothing when a signal interrupted it.
  struct Ready {
    bool input = false;
    bool wake = false;
    bool timedOut = false;
  };

  void readChunk();
  void expireIfDue();
  void refuseKeys();
  Ready waitForInputOrWake(std::optional<ConsoleClock::time_point> deadline);
  std::optional<std::chrono::microseconds> timeoutFor(
      std::optional<ConsoleClock::time_point> deadline) const;

  Wiring wiring_;
  KeyDecoder decoder_;
  ConsoleClock::time_point lastByte_{};
  bool inputEnded_ = false;
};

}  // namespace quorvel
