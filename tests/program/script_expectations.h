#pragma once

#include <string>
#include <vector>

#include "console/console_ports.h"
#include "console/text.h"

namespace quorvel::ptytest {

// What the program shows after the first `count` keys of a script, run on a
// console with a fake display, and whether it was still waiting for keys.
struct Expected {
  CellGrid cells{};
  bool running = false;
};
Expected expectedAfter(const std::vector<std::string>& keys, std::size_t count);

// The key text the program makes of the bytes of one key press.
Text keyText(const std::string& key);

}  // namespace quorvel::ptytest
