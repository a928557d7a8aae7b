#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel {

// The one road to the terminal: every piece of output goes out whole, so that
// a bell never lands inside a sequence.
class TerminalOutput {
 public:
  explicit TerminalOutput(int fd) : fd_(fd) {}
  // False when the bytes did not all go out (the terminal is gone).
  bool send(std::string_view bytes);
  // For the end of a run: writeWithinBound.
  void sendWithinBound(std::string_view bytes);

 private:
  int fd_;
};

// A terminal that nobody reads must not hold up an end: the bytes get a few
// tries, each after a short wait for room, and what does not fit by then is
// lost (half a second at most). The descriptor is non-blocking for that time
// only, since the open terminal is shared with the shell. Async-signal-safe,
// for the signal handlers.
void writeWithinBound(int fd, const char* bytes, std::size_t length);

}  // namespace quorvel
