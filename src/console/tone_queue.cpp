#include "console/tone_queue.h"

namespace quorvel {

ToneQueue::ToneQueue(Speaker& speaker, std::chrono::nanoseconds toneLength, std::size_t capacity)
    : speaker_(speaker), toneLength_(toneLength), capacity_(capacity) {}

bool ToneQueue::request() {
  if (stopped_) return false;
  startDue();
  bool waited = false;
  for (; full(); waited = true) {
    speaker_.sleepUntil(lastEnd_);
    startDue();
  }
  const ConsoleClock::time_point now = speaker_.now();
  if (waiting_ == 0 && now >= lastEnd_) {
    start(now);
  } else {
    ++waiting_;
  }
  return waited;
}

// A waiting tone starts where the one before it ended, however late the
// program came to it, so that back-to-back tones keep their length and leave
// no gap.
void ToneQueue::startDue() {
  while (waiting_ > 0 && speaker_.now() >= lastEnd_) {
    --waiting_;
    start(lastEnd_);
  }
}

std::optional<ConsoleClock::time_point> ToneQueue::nextStart() const {
  if (waiting_ == 0) return std::nullopt;
  return lastEnd_;
}

void ToneQueue::drain() {
  while (waiting_ > 0) {
    speaker_.sleepUntil(lastEnd_);
    startDue();
  }
  speaker_.sleepUntil(lastEnd_);
  stopped_ = true;
}

// Every place is taken while a tone still sounds (a waiting one always has one
// sounding before it).
bool ToneQueue::full() const {
  return waiting_ >= capacity_ && speaker_.now() < lastEnd_;
}

void ToneQueue::start(ConsoleClock::time_point time) {
  lastEnd_ = time + std::chrono::duration_cast<ConsoleClock::duration>(toneLength_);
  speaker_.ring();
}

}  // namespace quorvel
