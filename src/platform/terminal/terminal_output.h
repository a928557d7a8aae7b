#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

#include "platform/ansi/sequence_scanner.h"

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
  // Whether the terminal may be inside a sequence that the output left
  // unfinished: after a write that stopped inside one, and while a write is
  // under way, since a signal handler that interrupts it cannot tell how much
  // went out. Async-signal-safe, for the handlers' restore.
  bool mayBeInsideSequence() const { return mayBeInside_ != 0; }

 private:
  bool sendAll(std::string_view& bytes);

  int fd_;
  SequenceScanner scanner_;
  volatile std::sig_atomic_t mayBeInside_ = 0;
};

// A terminal that nobody reads must not hold up an end: the bytes get a few
// tries, each after a short wait for room, and what does not fit by then is
// lost (half a second at most). The descriptor is non-blocking for that time
// only, since the open terminal is shared with the shell. Async-signal-safe,
// for the signal handlers.
void writeWithinBound(int fd, const char* bytes, std::size_t length);

}  // namespace quorvel
