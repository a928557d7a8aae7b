#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "screen/console_ports.h"

namespace quorvel {

// 144 periods of the 1,193,182 Hz / 2048 tick: 0.24716 s.
inline constexpr std::chrono::microseconds standardToneLength{247'164};
inline constexpr std::size_t toneQueueCapacity = 32;

// The tone side: tones play in the background, in order, back to back. Each
// tone rings the speaker as it starts. At most `capacity` tones wait behind the
// sounding one; a request beyond that waits for a place.
class ToneQueue {
 public:
  explicit ToneQueue(Speaker& speaker, std::chrono::nanoseconds toneLength = standardToneLength,
                     std::size_t capacity = toneQueueCapacity);
  ~ToneQueue();
  ToneQueue(const ToneQueue&) = delete;
  ToneQueue& operator=(const ToneQueue&) = delete;

  // Once the tone side has stopped, a request is dropped.
  void request();
  // Waits until every queued tone has sounded to its end, then stops the tone side.
  void drain();

 private:
  using Clock = std::chrono::steady_clock;

  void play();
  // Tones requested that have not started yet.
  std::size_t unstarted() const { return pending_ - (sounding_ ? 1 : 0); }

  Speaker& speaker_;
  const std::chrono::nanoseconds toneLength_;
  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Tones requested that have not ended, the sounding one included.
  std::size_t pending_ = 0;
  bool sounding_ = false;
  bool draining_ = false;
  bool stopping_ = false;
  bool finished_ = false;
  // Started last, once everything it reads is in place.
  std::thread player_;
};

}  // namespace quorvel
