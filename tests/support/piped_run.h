#pragma once

#include <string>
#include <vector>

namespace quorvel::testing {

// What a program run with standard input from /dev/null left on its two outputs.
struct PipedRun {
  std::string out;
  std::string err;
  int status = -1;  // the exit status; -1 when it did not exit normally or in time
};

// Where the standard streams come from and go, when not as usual.
struct PipedStreams {
  bool inputClosed = false;   // no descriptor 0 at all, rather than /dev/null
  bool outputClosed = false;  // no descriptor 1 at all
  std::string outputFile;     // standard output goes there (/dev/full), not into `out`
};

// Runs `arguments` (the program's path first) with exactly `environment`;
// a run that has not ended within a minute is killed.
PipedRun runPiped(std::vector<std::string> arguments, std::vector<std::string> environment,
                  const PipedStreams& streams = {});

}  // namespace quorvel::testing
