#include "console/tone_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/fake_ports.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::CountingSpeaker;

constexpr std::chrono::microseconds shortTone{200};

// The start of the k-th tone after `first`, back to back.
ConsoleClock::time_point startOf(int k, ConsoleClock::time_point first,
                                 std::chrono::microseconds length) {
  return first + k * length;
}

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
    for (int k = 0; k < count; ++k)
      EXPECT_EQ(speaker.ringTimes[static_cast<std::size_t>(k)], startOf(k, {}, shortTone)) << k;
  }
}

TEST(ToneQueue, DrainReturnsOnlyAfterTheLastToneHasEnded) {
  constexpr std::chrono::microseconds length = 20ms;
  CountingSpeaker speaker;
  ToneQueue tones(speaker, length);
  tones.request();
  tones.request();
  tones.drain();
  EXPECT_EQ(speaker.rings, 2);
  EXPECT_EQ(speaker.now(), startOf(2, {}, length));
}

TEST(ToneQueue, ARequestBeyondTheWaitingPlacesWaitsForTheNextToneToStart) {
  CountingSpeaker speaker;
  ToneQueue tones(speaker, shortTone);
  EXPECT_FALSE(tones.request());  // sounds at once
  for (std::size_t i = 0; i < toneQueueCapacity; ++i) EXPECT_FALSE(tones.request());
  EXPECT_EQ(speaker.rings, 1);
  EXPECT_EQ(speaker.now(), ConsoleClock::time_point{});  // each found a place at once

  EXPECT_TRUE(tones.request());
  EXPECT_EQ(speaker.rings, 2);
  EXPECT_EQ(speaker.now(), startOf(1, {}, shortTone));  // it waited exactly for the second start
  tones.drain();
  EXPECT_EQ(speaker.rings, static_cast<int>(toneQueueCapacity) + 2);
  EXPECT_EQ(speaker.now(), startOf(static_cast<int>(toneQueueCapacity) + 2, {}, shortTone));
}

// Between looks at the queue the program does other things: a tone found due
// late starts then, but keeps its place in the schedule, so the tones after it
// are not pushed back; after a silence a tone starts at once.
TEST(ToneQueue, TonesKeepTheirScheduleHoweverLateTheyAreStarted) {
  CountingSpeaker speaker;
  ToneQueue tones(speaker, shortTone);
  for (int i = 0; i < 3; ++i) tones.request();
  EXPECT_EQ(tones.nextStart(), startOf(1, {}, shortTone));

  speaker.time = startOf(1, {}, shortTone) + shortTone / 2;
  tones.startDue();
  EXPECT_EQ(speaker.rings, 2);
  EXPECT_EQ(tones.nextStart(), startOf(2, {}, shortTone));

  speaker.time = startOf(10, {}, shortTone);
  tones.startDue();
  EXPECT_EQ(speaker.rings, 3);
  EXPECT_EQ(tones.nextStart(), std::nullopt);
  tones.request();
  EXPECT_EQ(speaker.rings, 4);
  EXPECT_EQ(speaker.ringTimes.back(), speaker.time);
  tones.request();
  EXPECT_EQ(tones.nextStart(), startOf(11, {}, shortTone));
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
  for (int i = 0; i < 3; ++i) tones.request();  // would wait on a stopped queue of one place
  tones.drain();
  EXPECT_EQ(speaker.rings, 0);
}

}  // namespace
}  // namespace quorvel
