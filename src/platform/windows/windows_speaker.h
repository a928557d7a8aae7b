#pragma once

#include <windows.h>

#include "console/console_ports.h"

namespace quorvel::windows {

// Each tone is a Beep of 800 Hz on a thread of its own, so that keys are
// never held up while it sounds; the tones come back to back, since the
// console rings each one as the one before it ends. That thread only waits
// and beeps: no arithmetic runs off the main thread, where the x87 unit
// computes at 64 bits (new threads start at 53).
class WindowsSpeaker : public Speaker {
 public:
  WindowsSpeaker();
  // Ends the tone thread (the queue has been drained by then).
  ~WindowsSpeaker();
  WindowsSpeaker(const WindowsSpeaker&) = delete;
  WindowsSpeaker& operator=(const WindowsSpeaker&) = delete;

  void ring() override;
  void sleepUntil(ConsoleClock::time_point time) override;

 private:
  static DWORD WINAPI sound(void* speaker);

  HANDLE tones_;  // a semaphore: one count for each tone rung
  HANDLE stop_;
  HANDLE thread_;
};

}  // namespace quorvel::windows
