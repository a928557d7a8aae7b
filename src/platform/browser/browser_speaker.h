#pragma once

#include <chrono>

#include "console/console_ports.h"

namespace quorvel {

// The PC timer clock (1,193,182 Hz) divided by 1492.
inline constexpr double pcToneFrequency = 1'193'182.0 / 1492.0;

// Each tone as a square wave of the PC's pitch through the page's audio; the
// waits for tones are the page's timers.
class BrowserSpeaker : public Speaker {
 public:
  explicit BrowserSpeaker(std::chrono::nanoseconds toneLength) : toneLength_(toneLength) {}
  void ring() override;
  void sleepUntil(ConsoleClock::time_point time) override;

 private:
  std::chrono::nanoseconds toneLength_;
};

}  // namespace quorvel
