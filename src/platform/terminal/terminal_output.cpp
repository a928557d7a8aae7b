#include "platform/terminal/terminal_output.h"

#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {

namespace {

constexpr int boundedTries = 5;
constexpr suseconds_t roomWaitMicroseconds = 100'000;

void waitForRoom(int fd) {
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(fd, &writable);
  timeval wait{0, roomWaitMicroseconds};
  ::select(fd + 1, nullptr, &writable, nullptr, &wait);
}

}  // namespace

void writeWithinBound(int fd, const char* bytes, std::size_t length) {
  const int flags = ::fcntl(fd, F_GETFL);
  // When the flags cannot be read this is false, and the descriptor's mode is then neither changed
  // nor put back.
  const bool blocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (blocking) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  // A partial write uses up a try as well; five tries that each wait 100,000 microseconds make the
  // half second.
  for (int tries = 0; length > 0 && tries < boundedTries; ++tries) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written > 0) {
      bytes += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      break;
    } else {
      waitForRoom(fd);
    }
  }
  if (blocking) ::fcntl(fd, F_SETFL, flags);
}

void TerminalOutput::sendWithinBound(std::string_view bytes) {
  writeWithinBound(fd_, bytes.data(), bytes.size());
}

// Every piece of output is made of whole sequences: only a write cut short,
// or one that starts where a cut left the terminal, needs following.
bool TerminalOutput::send(std::string_view bytes) {
  mayBeInside_ = 1;
  const std::string_view all = bytes;
  const bool whole = sendAll(bytes);
  if (!whole || scanner_.inside()) scanner_.feed(all.substr(0, all.size() - bytes.size()));
  mayBeInside_ = scanner_.inside() ? 1 : 0;
  return whole;
}

// Sends from the front of `bytes`, leaving there what did not go out.
bool TerminalOutput::sendAll(std::string_view& bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      fd_set writable;
      FD_ZERO(&writable);
      FD_SET(fd_, &writable);
      ::select(fd_ + 1, nullptr, &writable, nullptr, nullptr);
    } else if (written == 0 || errno != EINTR) {
      return false;  // the terminal is gone; there is no one left to show anything to
    }
  }
  return true;
}

}  // namespace quorvel
