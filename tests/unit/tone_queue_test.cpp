#include "screen/tone_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/fake_ports.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::CountingSpeaker;

constexpr std::chrono::microseconds shortTone{200};

// Holds every ring in the speaker until opened, so that the first tone goes
// on sounding as long as a test needs.
class GatedSpeaker : public Speaker {
 public:
  void ring() override {
    std::unique_lock lock(mutex_);
    ++rings_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void awaitRings(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return rings_ >= n; });
  }
  int rings() {
    std::lock_guard lock(mutex_);
    return rings_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int rings_ = 0;
  bool open_ = false;
};

TEST(ToneQueue, AToneLastsOneHundredFortyFourTicksOfThePcTimer) {
  const double tickSeconds = 2048.0 / 1'193'182.0;
  EXPECT_NEAR(std::chrono::duration<double>(standardToneLength).count(), 144 * tickSeconds, 1e-6);
}

TEST(ToneQueue, RingsOncePerRequestAndDrainWaitsForAll) {
  for (int count : {1, 3, 40}) {
    CountingSpeaker speaker;
    ToneQueue tones(speaker, shortTone);
    for (int i = 0; i < count; ++i) tones.request();
    tones.drain();
    EXPECT_EQ(speaker.rings, count);
  }
}

TEST(ToneQueue, DrainReturnsOnlyAfterTheLastToneHasEnded) {
  constexpr auto length = 20ms;
  CountingSpeaker speaker;
  ToneQueue tones(speaker, length);
  const auto start = std::chrono::steady_clock::now();
  tones.request();
  tones.request();
  tones.drain();
  EXPECT_EQ(speaker.rings, 2);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 2 * length);
}

TEST(ToneQueue, ARequestBeyondTheWaitingPlacesWaitsForTheNextToneToStart) {
  GatedSpeaker speaker;
  ToneQueue tones(speaker, shortTone);
  tones.request();
  speaker.awaitRings(1);  // the first tone sounds and holds the speaker
  for (std::size_t i = 0; i < toneQueueCapacity; ++i) tones.request();

  int ringsWhenPlaced = -1;
  std::thread beyond([&] {
    tones.request();
    ringsWhenPlaced = speaker.rings();
  });
  // Time for a wrong queue to take the request at once; a right one waits regardless.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(speaker.rings(), 1);
  speaker.open();
  beyond.join();
  EXPECT_GE(ringsWhenPlaced, 2);
  tones.drain();
  EXPECT_EQ(speaker.rings(), static_cast<int>(toneQueueCapacity) + 2);
}

TEST(ToneQueue, DestructionStopsWithoutPlayingTheWaitingTones) {
  CountingSpeaker speaker;
  {
    ToneQueue tones(speaker, std::chrono::hours(1));
    for (int i = 0; i < 3; ++i) tones.request();
  }
  EXPECT_LE(speaker.rings, 1);
}

TEST(ToneQueue, RequestsAfterDrainAreDropped) {
  CountingSpeaker speaker;
  ToneQueue tones(speaker, shortTone, 1);
  tones.drain();
  for (int i = 0; i < 3; ++i) tones.request();  // would block on a stopped queue of one place
  tones.drain();
  EXPECT_EQ(speaker.rings, 0);
}

}  // namespace
}  // namespace quorvel
