#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::ptytest {

// Where a script says the program stands after its last key: still at the
// title, with the arrow at a parameter's row, just after a pass (the arrow
// back at the first row), or ended by that key.
struct ScriptEnding {
  enum class Kind { unstated, title, atRow, afterPass, ended } kind = Kind::unstated;
  int rowIndex = 0;  // atRow: the parameter's place in the table
  int passes = 0;    // afterPass: how many passes are complete
  std::string text;  // as the script writes it
};

// A script of the shared key-script file (tests/support/key_scripts.txt):
// its keys one per press, as the file names them ("Enter", "Ctrl+c", "5"),
// the words for a pass expanded by the parameter table, and its ending.
struct KeyScript {
  std::string name;
  std::vector<std::string> keys;
  ScriptEnding ending;
};

// Every script of the file, in order; std::runtime_error names a line that
// does not parse.
std::vector<KeyScript> readKeyScripts(std::istream& in);

// The bytes a terminal of the xterm family sends for the key, in its default
// modes; std::runtime_error for a key it has no name for.
std::string terminalBytes(std::string_view key);

}  // namespace quorvel::ptytest
