#pragma once

#include <vector>

#include "console/console_ports.h"
#include "console/text.h"
#include "console_scenarios.h"

namespace quorvel::ptytest {

// What a console ended up with: its cells, cursor and the tones it sounded.
struct ConsolePicture {
  CellGrid cells{};
  CursorPosition cursor;
  int tones = 0;
};

// The scenario drawn on a console with a fake display, a run-time error
// reported as the driver reports it, then the console closed.
ConsolePicture scenarioInProcess(const ConsoleScenario& scenario);

// The whole program run on a console with a fake display until its keys are
// used up (the picture it then waits on) or it ends.
ConsolePicture programInProcess(const std::vector<Text>& keys);

}  // namespace quorvel::ptytest
