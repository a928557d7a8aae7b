#pragma once

#include <string>
#include <vector>

namespace quorvel::testing {

// What a program run with standard input from /dev/null left on its two outputs.
struct PipedRun {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when it did not exit normally
};

// Runs `arguments` (the program's path first) with exactly `environment`.
PipedRun runPiped(std::vector<std::string> arguments, std::vector<std::string> environment);

}  // namespace quorvel::testing
