#include "platform/terminal/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "console/end_requested.h"

namespace quorvel {
namespace {

// A keyboard reading a pipe of keys, with a second pipe standing for the
// self-pipe of the signal handlers.
class PipedKeyboard : public ::testing::Test {
 protected:
  static std::array<int, 2> makePipe() {
    std::array<int, 2> ends{-1, -1};
    EXPECT_EQ(::pipe(ends.data()), 0);
    return ends;
  }
  ~PipedKeyboard() override {
    for (int fd : {keys_[0], keys_[1], wake_[0], wake_[1]})
      if (fd >= 0) ::close(fd);
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(::write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void endInput() {
    ::close(keys_[1]);
    keys_[1] = -1;
  }
  void wake() { ASSERT_EQ(::write(wake_[1], "", 1), 1); }

  std::array<int, 2> keys_ = makePipe();
  std::array<int, 2> wake_ = makePipe();
  int services_ = 0;
  bool breakFlag_ = false;
  bool refusing_ = false;
  int refusals_ = 0;
  TerminalKeyboard keyboard_{
      {keys_[0], wake_[0], [this] { ++services_; }, [this] { return breakFlag_; },
       [this] { breakFlag_ = false; }, [this] { return refusing_; }, [this] { ++refusals_; }},
      {.utf8 = true, .lineFeedIsEnter = true}};
};

// While the picture cannot be seen no key gets through, not even at a wait.
TEST_F(PipedKeyboard, KeysTypedWhileRefusedAreDroppedWithTheBellOnly) {
  refusing_ = true;
  type("\r4\x1b[A");
  wake();
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);
  EXPECT_EQ(refusals_, 3);
  type("5");
  wake();
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);
  EXPECT_EQ(refusals_, 4);
  refusing_ = false;
  type("6");
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), Text("6"));
  EXPECT_EQ(refusals_, 4);
}

TEST_F(PipedKeyboard, TheQuitKeyWhileRefusedEndsTheRunAsAQuit) {
  refusing_ = true;
  type("1*");
  try {
    keyboard_.awaitKey(std::nullopt);
    FAIL() << "no end";
  } catch (const EndRequested& end) {
    EXPECT_EQ(end.cause, EndRequested::Cause::quit);
  }
  EXPECT_EQ(refusals_, 1);
}

// takeKey hands over what the wait read, and looks at the input no more.
TEST_F(PipedKeyboard, TakeKeyNeverBlocksAndHandsKeysOverInOrder) {
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);
  type("4\x1b[A\n");
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), Text("4"));
  EXPECT_EQ(keyboard_.takeKey(), (Text{'\0', 72}));
  EXPECT_EQ(keyboard_.takeKey(), Text("\r"));
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);
  EXPECT_GT(services_, 0);
}

TEST_F(PipedKeyboard, AwaitKeyTurnsALoneEscapeIntoEscapeAfterTheTimeout) {
  type("\x1b");
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);  // still waiting for a sequence
  const auto start = std::chrono::steady_clock::now();
  keyboard_.awaitKey(std::nullopt);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  EXPECT_EQ(keyboard_.takeKey(), Text("\x1b"));
}

// The questions at the start read past the keys typed meanwhile, which wait
// in order, untouched: nothing is refused or serviced before the display is.
TEST_F(PipedKeyboard, AwaitAnswersReadsPastKeysUntilTheInputEnds) {
  refusing_ = true;
  type("1\x1b[?62;22c2");
  EXPECT_TRUE(keyboard_.awaitAnswers(ConsoleClock::now() + std::chrono::seconds(5)));
  EXPECT_EQ(keyboard_.takeAnswer(), "\x1b[?62;22c");
  EXPECT_EQ(services_, 0);
  EXPECT_EQ(refusals_, 0);
  refusing_ = false;
  EXPECT_EQ(keyboard_.takeKey(), Text("1"));
  EXPECT_EQ(keyboard_.takeKey(), Text("2"));
  endInput();
  EXPECT_FALSE(keyboard_.awaitAnswers(ConsoleClock::now() + std::chrono::seconds(5)));
}

// A begun answer outwaits the escape timeout: its rest is no key.
TEST_F(PipedKeyboard, AnAnswerBegunWaitsLongerForItsRestThanAKey) {
  type("\x1b[?6");
  keyboard_.awaitKey(ConsoleClock::now() + 3 * TerminalKeyboard::escapeTimeout);
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);
  type("2c5");
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), Text("5"));
}

// The deadline (a tone due) ends a wait with nothing typed.
TEST_F(PipedKeyboard, AwaitKeyEndsAtItsDeadlineWithoutAKey) {
  const auto deadline = ConsoleClock::now() + std::chrono::milliseconds(40);
  keyboard_.awaitKey(deadline);
  EXPECT_GE(ConsoleClock::now(), deadline);
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);
}

TEST_F(PipedKeyboard, AWakeUpEndsTheWaitWithoutAKey) {
  wake();
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);
  EXPECT_GE(services_, 2);
}

TEST_F(PipedKeyboard, EndOfInputEndsTheRunOnceNoKeyIsLeft) {
  type("7\x1b");
  endInput();
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), Text("7"));
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), Text("\x1b"));
  try {
    keyboard_.awaitKey(std::nullopt);
    FAIL() << "the wait went on after the end of input";
  } catch (const EndRequested& end) {
    EXPECT_EQ(end.cause, EndRequested::Cause::endOfInput);
  }
}

// Keys typed while the program is busy pile up; one read may end inside a
// sequence whose rest is still in the pipe when the timeout has long passed.
TEST_F(PipedKeyboard, ASequenceCutByAFullReadIsCompletedFromTheInputNotExpired) {
  const std::string before(255, '1');
  type(before + "\x1b[15~");
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), Text("1"));
  std::this_thread::sleep_for(2 * TerminalKeyboard::escapeTimeout);
  std::vector<Text> rest;
  while (auto key = keyboard_.takeKey()) rest.push_back(*key);
  keyboard_.awaitKey(std::nullopt);
  while (auto key = keyboard_.takeKey()) rest.push_back(*key);
  std::vector<Text> expected(before.size() - 1, Text("1"));
  expected.push_back(Text{'\0', 63});
  EXPECT_EQ(rest, expected);
}

TEST_F(PipedKeyboard, DiscardDropsEveryWaitingKey) {
  type("12\x1b[B3");
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), Text("1"));
  keyboard_.discardKeys();
  EXPECT_EQ(keyboard_.takeKey(), std::nullopt);
  type("9");
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), Text("9"));
}

// A writer that never stops (keys piped from an endless source) cannot keep
// a discard, and so the end of the run, waiting: it drops at most a pipe's worth.
TEST_F(PipedKeyboard, DiscardOfAnEndlessPipeEnds) {
  const int size = 1 << 20;
  ASSERT_GE(::fcntl(keys_[1], F_SETPIPE_SZ, size), size);
  type(std::string(static_cast<std::size_t>(size), '7'));
  keyboard_.discardKeys();
  keyboard_.awaitKey(std::nullopt);
  EXPECT_EQ(keyboard_.takeKey(), Text("7"));
}
}  // namespace
}  // namespace quorvel
