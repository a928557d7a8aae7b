#include "screen/tone_queue.h"

namespace quorvel {

ToneQueue::ToneQueue(Speaker& speaker, std::chrono::nanoseconds toneLength, std::size_t capacity)
    : speaker_(speaker), toneLength_(toneLength), capacity_(capacity) {
  player_ = std::thread([this] { play(); });
}

ToneQueue::~ToneQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (player_.joinable()) player_.join();
}

void ToneQueue::request() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_ < capacity_ || finished_ || stopping_; });
  if (finished_ || stopping_) return;
  ++waiting_;
  lock.unlock();
  changed_.notify_all();
}

void ToneQueue::drain() {
  {
    std::lock_guard lock(mutex_);
    draining_ = true;
  }
  changed_.notify_all();
  if (player_.joinable()) player_.join();
}

// The tone side: each tone rings as it starts and holds the speaker for its
// length. A tone taken without waiting starts where the last one ended, so
// that back-to-back tones keep their length and leave no gap.
void ToneQueue::play() {
  std::unique_lock lock(mutex_);
  Clock::time_point end = Clock::now();
  for (;;) {
    const bool wasSilent = waiting_ == 0;
    changed_.wait(lock, [this] { return stopping_ || draining_ || waiting_ > 0; });
    if (stopping_ || waiting_ == 0) break;
    --waiting_;
    end = (wasSilent ? Clock::now() : end) + toneLength_;
    lock.unlock();
    changed_.notify_all();
    speaker_.ring();
    lock.lock();
    changed_.wait_until(lock, end, [this] { return stopping_; });
  }
  finished_ = true;
  lock.unlock();
  changed_.notify_all();
}

}  // namespace quorvel
