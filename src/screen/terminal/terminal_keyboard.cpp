#include "screen/terminal/terminal_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <limits>

#include "screen/character_codes.h"
#include "screen/end_requested.h"

namespace quorvel {

namespace {

constexpr short readableEvents = POLLIN | POLLHUP | POLLERR;

bool readable(int fd) {
  pollfd input{fd, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && (input.revents & readableEvents) != 0;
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
    : wiring_(std::move(wiring)), decoder_(options) {}

std::optional<Text> TerminalKeyboard::takeKey() {
  wiring_.serviceSignals();
  readAvailable();
  expireIfDue();
  refuseKeys();
  return decoder_.takeKey();
}

void TerminalKeyboard::awaitKey() {
  for (;;) {
    wiring_.serviceSignals();
    readAvailable();
    expireIfDue();
    refuseKeys();
    if (decoder_.hasKey()) return;
    if (inputEnded_) throw EndRequested{EndRequested::Cause::endOfInput};
    std::array<pollfd, 2> waits = {{{wiring_.inputFd, POLLIN, 0}, {wiring_.wakeFd, POLLIN, 0}}};
    const nfds_t count = wiring_.wakeFd >= 0 ? 2 : 1;
    if (::poll(waits.data(), count, pollTimeout()) < 0 && errno != EINTR) return;
    if ((waits[0].revents & POLLNVAL) != 0) inputEnded_ = true;
    if (count == 2 && (waits[1].revents & POLLIN) != 0) {
      drain(wiring_.wakeFd);
      wiring_.serviceSignals();
      return;
    }
  }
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

// Reads until a key is complete or nothing more is there; what is not read
// waits in the kernel, in order. A sequence that a read cut short is always
// read on, so that its rest is found before the timeout can expire it.
void TerminalKeyboard::readAvailable() {
  while ((!decoder_.hasKey() || decoder_.waitingForMore()) && !inputEnded_ &&
         readable(wiring_.inputFd))
    if (!readChunk()) return;
}

// One read; false when nothing came (interrupted, or no byte after all).
bool TerminalKeyboard::readChunk() {
  std::array<char, 256> bytes{};
  const ssize_t count = ::read(wiring_.inputFd, bytes.data(), bytes.size());
  if (count > 0) {
    decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)));
    lastByte_ = std::chrono::steady_clock::now();
    return true;
  }
  if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) inputEnded_ = true;
  return false;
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

// A held-back ESC or partial sequence becomes a key once no more bytes came
// in time, or at once when the input has ended.
void TerminalKeyboard::expireIfDue() {
  if (!decoder_.waitingForMore()) return;
  if (inputEnded_ || std::chrono::steady_clock::now() - lastByte_ >= escapeTimeout)
    decoder_.timePassed();
}

int TerminalKeyboard::pollTimeout() const {
  if (!decoder_.waitingForMore()) return -1;
  const auto left = escapeTimeout - (std::chrono::steady_clock::now() - lastByte_);
  const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return milliseconds > 0 ? static_cast<int>(milliseconds) : 0;
}

}  // namespace quorvel
