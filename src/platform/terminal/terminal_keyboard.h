#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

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
  // An answer the terminal began (to the colour questions, or one of them
  // late) may come in pieces over a slow line: its rest is waited for longer.
  static constexpr std::chrono::milliseconds answerRestTimeout{1000};

  struct Wiring {
    int inputFd;
    int wakeFd;                            // -1: no self-pipe
    std::function<void()> serviceSignals;  // called before every look at the input
    std::function<bool()> breakRequested;
    std::function<void()> clearBreak;
    std::function<bool()> keysRefused;  // while the picture cannot be seen
    std::function<void()> refuseKey;    // the bell for a refused key
    // The first bytes, typed before the take-over, whose LFs are Enters.
    std::size_t typedInLineMode = 0;
  };

  TerminalKeyboard(Wiring wiring, KeyDecoder::Options options);

  // Never looks at the input: a key typed since the last awaitKey is read by the next one.
  std::optional<Text> takeKey() override;
  void awaitKey(std::optional<ConsoleClock::time_point> deadline) override;
  bool breakPending() const override { return wiring_.breakRequested(); }
  void clearBreak() override { wiring_.clearBreak(); }
  void discardKeys() override;

  // For questions to the terminal at the start, before any key is taken:
  // one wait for input until the deadline, then all of it that is there is
  // read. Keys typed meanwhile wait in order; answers go to takeAnswer.
  // False once the input has ended: no answer can come any more.
  bool awaitAnswers(ConsoleClock::time_point deadline);
  std::optional<std::string> takeAnswer() { return decoder_.takeAnswer(); }
  bool holdsAnswer() const { return decoder_.holdsAnswer(); }
  void expectAnswers(bool expected) { decoder_.expectAnswers(expected); }

 private:
  // What a wait ended with; nothing when a signal interrupted it.
  struct Ready {
    bool input = false;
    bool wake = false;
    bool timedOut = false;
  };

  Ready waitOnce(std::optional<ConsoleClock::time_point> deadline);
  void readChunk();
  void expireIfDue();
  void refuseKeys();
  Ready waitForInputOrWake(std::optional<ConsoleClock::time_point> deadline);
  std::optional<std::chrono::microseconds> timeoutFor(
      std::optional<ConsoleClock::time_point> deadline) const;
  // When what the decoder holds back has waited long enough for its rest.
  ConsoleClock::time_point heldSequenceEnd() const;

  Wiring wiring_;
  KeyDecoder decoder_;
  // Read first at the start, not at the first key: a process's first read of
  // the clock maps its code and data pages, tens of microseconds on a
  // virtual machine.
  ConsoleClock::time_point lastByte_ = ConsoleClock::now();
  bool inputEnded_ = false;
  std::size_t lineModeBytesLeft_ = 0;
};

}  // namespace quorvel
