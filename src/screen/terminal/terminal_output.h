#pragma once

#include <string_view>

namespace quorvel {

// The one road to the terminal: every piece of output goes out whole, so that
// a bell never lands inside a sequence.
class TerminalOutput {
 public:
  explicit TerminalOutput(int fd) : fd_(fd) {}
  // False when the bytes did not all go out (the terminal is gone).
  bool send(std::string_view bytes);

 private:
  int fd_;
};

}  // namespace quorvel
