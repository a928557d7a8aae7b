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
  changed_.wait(lock, [this] { return pending_ < capacity_ + 1 || finished_ || stopping_; });
  if (finished_ || stopping_) return;
  ++pending_;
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

// The tone side. Each tone rings as it starts and holds the speaker for its
// length. A tone that was waiting starts where the last one ended, so that
// back-to-back tones keep their length and leave no gap; the last one ends,
// and frees its place, only as the next one starts.
void ToneQueue::play() {
  std::unique_lock lock(mutex_);
  Clock::time_point end;
  while (!stopping_) {
    if (unstarted() == 0) {
      if (sounding_) {
        sounding_ = false;
        --pending_;
        changed_.notify_all();
      }
      changed_.wait(lock, [this] { return stopping_ || draining_ || pending_ > 0; });
      if (stopping_ || pending_ == 0) break;
    }
    end = (sounding_ ? end : Clock::now()) + toneLength_;
    lock.unlock();
    speaker_.ring();
    lock.lock();
    if (sounding_) --pending_;
    sounding_ = true;
    changed_.notify_all();
    changed_.wait_until(lock, end, [this] { return stopping_; });
  }
  finished_ = true;
  lock.unlock();
  changed_.notify_all();
}

}  // namespace quorvel
