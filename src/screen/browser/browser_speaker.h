#pragma once

#include <chrono>

#include "screen/console_ports.h"

namespace quorvel {

// The PC timer clock (1,193,182 Hz) divided by 1492.
inline constexpr double pcToneFrequency = 1'193'182.0 / 1492.0;

// Each tone as a sine wave of the PC's pitch through the page's audio.
class BrowserSpeaker : public Speaker {
 public:
  explicit BrowserSpeaker(std::chrono::nanoseconds toneLength) : toneLength_(toneLength) {}
  void ring() override;

 private:
  std::chrono::nanoseconds toneLength_;
};

}  // namespace quorvel
