#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pty_terminal.h"
#include "screen_match.h"

namespace quorvel::ptytest {

// The console driver running one scenario.
inline Launch driverLaunch(std::string_view scenario,
                           const ColourSetting& setting = trueColourSetting(),
                           ChildInput input = ChildInput::terminal) {
  return {{QUORVEL_CONSOLE_DRIVER, std::string(scenario)}, environmentFor(setting), {}, input};
}

// The program under test: the one built here, or the one that
// QUORVEL_TEST_PROGRAM names (a build for another processor, started through
// an emulator by a script).
inline std::string programUnderTest() {
  const char* other = std::getenv("QUORVEL_TEST_PROGRAM");
  return other != nullptr ? other : QUORVEL_PROGRAM;
}

// The program itself. When the tests are run with QUORVEL_TEST_PRELOAD set,
// that library is preloaded into it (one that changes what a system call answers).
inline Launch programLaunch(const ColourSetting& setting = trueColourSetting(),
                            std::string_view locale = "C.UTF-8",
                            ChildInput input = ChildInput::terminal) {
  std::vector<std::string> environment = environmentFor(setting, locale);
  if (const char* preload = std::getenv("QUORVEL_TEST_PRELOAD"))
    environment.push_back(std::string("LD_PRELOAD=") + preload);
  return {{programUnderTest()}, std::move(environment), {}, input};
}

// Waits until the program has the terminal (it hides the cursor once its raw
// mode is set): keys typed before that meet the line discipline instead.
inline bool waitForTakeOver(PtyTerminal& terminal) {
  return terminal.waitUntil([&terminal] { return !terminal.cursorVisible(); });
}

}  // namespace quorvel::ptytest
