#pragma once

#include <string>
#include <vector>

#include "console/console_ports.h"
#include "console/text.h"
#include "key_script_file.h"

namespace quorvel::ptytest {

// What the program shows after the first `count` keys of a script, run on a
// console with a fake display, and whether it was still waiting for keys.
struct Expected {
  CellGrid cells{};
  bool running = false;
};
Expected expectedAfter(const std::vector<std::string>& keys, std::size_t count);

// Nothing when the script ends where it says (or says nothing); else what it
// says, and where the program stands after its last key, named by script and
// key, for a failure to print.
std::string endingMismatch(const KeyScript& script);

// The key text the program makes of the bytes of one key press.
Text keyText(const std::string& key);

}  // namespace quorvel::ptytest
