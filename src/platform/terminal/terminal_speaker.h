#pragma once

#include "console/console_ports.h"
#include "platform/terminal/terminal_output.h"

namespace quorvel {

// The terminal's bell stands for each tone; the waits for tones sleep.
class TerminalSpeaker : public Speaker {
 public:
  explicit TerminalSpeaker(TerminalOutput& output) : output_(output) {}
  void ring() override;
  void sleepUntil(ConsoleClock::time_point time) override;

 private:
  TerminalOutput& output_;
};

}  // namespace quorvel
