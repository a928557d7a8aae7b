#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/console_ports.h"

namespace quorvel::windows {

// Why the program cannot run here (standard input is no console), if it cannot.
std::optional<std::string> consoleRefusal();

// Takes over the console for the run: its modes, the cursor, the screen
// buffer 80 x 25 where allowed, the PC palette on the classic path, the
// control handler; every end gives it back. Draws nothing at creation.
class WindowsSession {
 public:
  WindowsSession();
  // Gives the console back if the display was not restored.
  ~WindowsSession();
  WindowsSession(const WindowsSession&) = delete;
  WindowsSession& operator=(const WindowsSession&) = delete;

  ConsolePorts ports();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace quorvel::windows
