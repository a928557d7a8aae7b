#pragma once

#include <memory>

#include "console/console_ports.h"

namespace quorvel {

// Takes over standard input and standard output for the console: raw keys,
// signal handlers that give the terminal back on every end. Draws nothing at
// creation: the cursor is hidden in the first picture's own write. Standard
// input may be a pipe of keys, standard output a file; both still work.
class TerminalSession {
 public:
  TerminalSession();
  // Gives the terminal back if the display was not restored.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  ConsolePorts ports();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace quorvel
