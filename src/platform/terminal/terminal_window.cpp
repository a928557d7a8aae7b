/*
 * Asks the terminal for a larger window, then reads the size again after each wake on the pipe
 * until the picture fits or the deadline passes.
 */
#include "platform/terminal/terminal_window.h"

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "console/console_ports.h"
#include "platform/ansi/escape_sequences.h"

namespace quorvel {

namespace {

using Clock = std::chrono::steady_clock;

// Blocks until fd is readable or the deadline passes; false at the deadline.
bool waitReadable(int fd, Clock::time_point deadline) {
  // Rounded up, so that a last fraction of a microsecond still counts as time left.
  const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now());
  if (left.count() <= 0) return false;
  timeval timeout{static_cast<time_t>(left.count() / 1'000'000),
                  static_cast<suseconds_t>(left.count() % 1'000'000)};
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  // A timeout gives true as well: the caller looks at the size once more, and the next call finds
  // the deadline passed.
  return ::select(fd + 1, &readable, nullptr, nullptr, &timeout) >= 0 || errno == EINTR;
}

void drain(int fd) {
  std::array<char, 64> bytes{};
  // Ends because the pipe is non-blocking: read fails on an empty one instead of waiting.
  while (::read(fd, bytes.data(), bytes.size()) > 0) {
  }
}

}  // namespace

std::optional<WindowSize> growWindowForPicture(TerminalOutput& output, int outputFd, int wakeFd) {
  const std::optional<WindowSize> found = windowSizeOf(outputFd);
  if (holdsPicture(found)) return std::nullopt;
  // Only what is short grows: a wider or taller window keeps its extra cells.
  output.send(escape::windowSizeRequest(std::max(found->rows, screenRows),
                                        std::max(found->columns, screenColumns)));
  const Clock::time_point deadline = Clock::now() + growAnswerTime;
  // Drained before the size is read again, so a resize after that leaves a byte that ends the next
  // wait.
  while (!holdsPicture(windowSizeOf(outputFd)) && wakeFd >= 0 && waitReadable(wakeFd, deadline))
    drain(wakeFd);
  if (windowSizeOf(outputFd) == found) return std::nullopt;
  return found;
}

}  // namespace quorvel
