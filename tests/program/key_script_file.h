#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::ptytest {

// A script of the shared key-script file (tests/support/key_scripts.txt):
// its keys one per press, as the file names them ("Enter", "Ctrl+c", "5").
struct KeyScript {
  std::string name;
  std::vector<std::string> keys;
};

// Every script of the file, in order; std::runtime_error names a line that
// does not parse.
std::vector<KeyScript> readKeyScripts(std::istream& in);

// The bytes a terminal of the xterm family sends for the key, in its default
// modes; std::runtime_error for a key it has no name for.
std::string terminalBytes(std::string_view key);

}  // namespace quorvel::ptytest
