#include "platform/terminal/terminal_keyboard.h"

#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

#include "console/character_codes.h"
#include "console/end_requested.h"

namespace quorvel {

namespace {

// Whether a read would not block (a byte, the end, or an error is there).
bool readable(int fd) {
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(fd, &ready);
  timeval now{};
  return ::select(fd + 1, &ready, nullptr, nullptr, &now) > 0;
}

timeval timevalOf(std::chrono::microseconds wait) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  timeval result{};
  result.tv_sec = static_cast<decltype(result.tv_sec)>(seconds.count());
  result.tv_usec = static_cast<decltype(result.tv_usec)>((wait - seconds).count());
  return result;
}

// Keys waiting in a pipe when they are discarded: at most what a pipe holds,
// so that an endless writer cannot hold up the end.
constexpr std::size_t pipedKeysDiscarded = 64 * 1024;

// Reads and drops what is waiting, up to `limit` bytes.
void drain(int fd, std::size_t limit = std::numeric_limits<std::size_t>::max()) {
  std::array<char, 256> bytes{};
  for (std::size_t dropped = 0; dropped < limit && readable(fd);) {
    const ssize_t count = ::read(fd, bytes.data(), bytes.size());
    if (count <= 0) return;
    dropped += static_cast<std::size_t>(count);
  }
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(Wiring wiring, KeyDecoder::Options options)
    : wiring_(std::move(wiring)), decoder_(options), lineModeBytesLeft_(wiring_.typedInLineMode) {}

// The keys read so far: the input itself is looked at only by awaitKey, in
// the one wait a key takes.
std::optional<Text> TerminalKeyboard::takeKey() {
  wiring_.serviceSignals();
  refuseKeys();
  return decoder_.takeKey();
}

// One select a key: it says the input is readable, one read takes what is
// there. A held-back sequence expires only once a wait for its rest timed
// out, so that a rest already in the kernel is always found first.
void TerminalKeyboard::awaitKey(std::optional<ConsoleClock::time_point> deadline) {
  for (;;) {
    wiring_.serviceSignals();
    if (inputEnded_ && decoder_.waitingForMore()) decoder_.timePassed();
    refuseKeys();
    if (decoder_.hasKey()) return;
    if (inputEnded_) throw EndRequested{EndRequested::Cause::endOfInput};
    const Ready ready = waitOnce(deadline);
    if (ready.wake) {
      wiring_.serviceSignals();
      return;
    }
    if (ready.timedOut && deadline && ConsoleClock::now() >= *deadline) return;
  }
}

// One wait, and what it found taken in: the input's bytes read, the
// self-pipe emptied, a held-back sequence expired once its wait timed out.
TerminalKeyboard::Ready TerminalKeyboard::waitOnce(
    std::optional<ConsoleClock::time_point> deadline) {
  const Ready ready = waitForInputOrWake(deadline);
  if (ready.input) readChunk();
  if (ready.wake) drain(wiring_.wakeFd);
  if (ready.timedOut) expireIfDue();
  return ready;
}

// Blocks until the input is readable or the self-pipe woke the wait; a
// timeout only while a sequence waits for its rest or at the deadline. A
// descriptor that is no longer open ends the input.
TerminalKeyboard::Ready TerminalKeyboard::waitForInputOrWake(
    std::optional<ConsoleClock::time_point> deadline) {
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(wiring_.inputFd, &ready);
  const bool withWake = wiring_.wakeFd >= 0;
  if (withWake) FD_SET(wiring_.wakeFd, &ready);
  const std::optional<std::chrono::microseconds> wait = timeoutFor(deadline);
  timeval timeout = wait ? timevalOf(*wait) : timeval{};
  const int highest =
      withWake && wiring_.wakeFd > wiring_.inputFd ? wiring_.wakeFd : wiring_.inputFd;
  const int readyCount = ::select(highest + 1, &ready, nullptr, nullptr, wait ? &timeout : nullptr);
  if (readyCount < 0) {
    if (errno == EBADF) inputEnded_ = true;
    return {};
  }
  return {FD_ISSET(wiring_.inputFd, &ready) != 0, withWake && FD_ISSET(wiring_.wakeFd, &ready),
          readyCount == 0};
}

// One wait, as for a key: the answers' bytes go to the decoder, which keeps
// keys typed meanwhile for later.
bool TerminalKeyboard::awaitAnswers(ConsoleClock::time_point deadline) {
  waitOnce(deadline);
  return !inputEnded_;
}

void TerminalKeyboard::discardKeys() {
  decoder_.discardKeys();
  // Keys left unread on a terminal would reach the shell after the end.
  if (::isatty(wiring_.inputFd)) {
    ::tcflush(wiring_.inputFd, TCIFLUSH);
  } else if (!inputEnded_) {
    drain(wiring_.inputFd, pipedKeysDiscarded);
  }
}

// One read; the end of input or an error ends the input.
void TerminalKeyboard::readChunk() {
  std::array<char, 256> bytes{};
  const ssize_t count = ::read(wiring_.inputFd, bytes.data(), bytes.size());
  if (count > 0) {
    const auto length = static_cast<std::size_t>(count);
    // The line mode's LF is the CR that Enter sent.
    const std::size_t typedBefore = std::min(length, lineModeBytesLeft_);
    std::replace(bytes.begin(), bytes.begin() + static_cast<long>(typedBefore), '\n', '\r');
    lineModeBytesLeft_ -= typedBefore;
    decoder_.feed(std::string_view(bytes.data(), length));
    lastByte_ = ConsoleClock::now();
    return;
  }
  if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) inputEnded_ = true;
}

// A key the student types while the picture cannot be seen would act on
// something unseen: it is refused with the bell. The quit key alone ends the
// run as a quit does, since a fixed pane may offer no other way out.
void TerminalKeyboard::refuseKeys() {
  while (decoder_.hasKey() && wiring_.keysRefused()) {
    if (decoder_.takeKey() == Text(1, static_cast<char>(keyCode::quit)))
      throw EndRequested{EndRequested::Cause::quit};
    wiring_.refuseKey();
  }
}

// A held-back ESC or partial sequence becomes a key once no more bytes came in time.
void TerminalKeyboard::expireIfDue() {
  if (decoder_.waitingForMore() && ConsoleClock::now() >= heldSequenceEnd()) decoder_.timePassed();
}

// The sooner of the deadline and the end of a held-back sequence's wait, if either.
std::optional<std::chrono::microseconds> TerminalKeyboard::timeoutFor(
    std::optional<ConsoleClock::time_point> deadline) const {
  std::optional<ConsoleClock::time_point> until = deadline;
  if (decoder_.waitingForMore()) {
    const ConsoleClock::time_point sequenceEnd = heldSequenceEnd();
    until = until ? std::min(*until, sequenceEnd) : sequenceEnd;
  }
  if (!until) return std::nullopt;
  const auto left = *until - ConsoleClock::now();
  return std::max(std::chrono::ceil<std::chrono::microseconds>(left), std::chrono::microseconds{0});
}

ConsoleClock::time_point TerminalKeyboard::heldSequenceEnd() const {
  return lastByte_ + (decoder_.holdsAnswer() ? answerRestTimeout : escapeTimeout);
}

}  // namespace quorvel
