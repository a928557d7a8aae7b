#pragma once

#include "screen/console_ports.h"
#include "screen/terminal/terminal_output.h"

namespace quorvel {

// The terminal's bell stands for each tone.
class TerminalSpeaker : public Speaker {
 public:
  explicit TerminalSpeaker(TerminalOutput& output) : output_(output) {}
  void ring() override;

 private:
  TerminalOutput& output_;
};

}  // namespace quorvel
