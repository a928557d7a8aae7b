#pragma once

#include <string_view>
#include <vector>

#include "console/text_console.h"

namespace quorvel::ptytest {

// A named run of console operations, drawn the same way by the console
// driver on the real terminal and by the tests on a console with a fake display.
struct ConsoleScenario {
  std::string_view name;
  void (*draw)(TextConsole& console);
};

const std::vector<ConsoleScenario>& consoleScenarios();
// Null when there is no scenario of that name.
const ConsoleScenario* findScenario(std::string_view name);

// Each key as one line "key <n>:" and its codes, until `*`.
void echoKeysUntilStar(TextConsole& console);

}  // namespace quorvel::ptytest
