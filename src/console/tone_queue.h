#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "console/console_ports.h"

namespace quorvel {

// 144 periods of the 1,193,182 Hz / 2048 tick: 0.24716 s.
inline constexpr std::chrono::microseconds standardToneLength{247'164};
inline constexpr std::size_t toneQueueCapacity = 32;

// The tone side, as a schedule kept against the speaker's clock: tones sound
// in order, back to back, each starting when the one before it ends, and ring
// the speaker as they start. Nothing runs beside the program: a tone starts
// when the program next comes here at or after its start (a key wait ends
// then, see nextStart). At most `capacity` tones wait behind the sounding one;
// a request beyond that sleeps until the next one starts.
class ToneQueue {
 public:
  explicit ToneQueue(Speaker& speaker, std::chrono::nanoseconds toneLength = standardToneLength,
                     std::size_t capacity = toneQueueCapacity);
  ToneQueue(const ToneQueue&) = delete;
  ToneQueue& operator=(const ToneQueue&) = delete;

  // Once the tone side has stopped, a request is dropped. True when it had
  // to wait for a place.
  bool request();
  // Starts every waiting tone whose start has come.
  void startDue();
  // When the next waiting tone starts; nothing while none waits.
  std::optional<ConsoleClock::time_point> nextStart() const;
  // Sleeps until every queued tone has sounded to its end, then stops the tone side.
  void drain();

 private:
  bool full() const;
  void start(ConsoleClock::time_point time);

  Speaker& speaker_;
  const std::chrono::nanoseconds toneLength_;
  const std::size_t capacity_;
  // The end of the tone started last: the start of the next waiting one.
  ConsoleClock::time_point lastEnd_{};
  std::size_t waiting_ = 0;
  bool stopped_ = false;
};

}  // namespace quorvel
