// Types refused keys into the Windows program running under wine on a
// pseudo-terminal faster than their tones can sound (bursts of 100 and 1,000
// keys, a key held down), then `*` until it acts: the end must come as soon
// after each, once the queued tones and the 15 kept keys' have sounded.
//
//   quorvel_wine_held_keys WINE PROGRAM.exe
//
// The environment passes on PATH, HOME, WINEPREFIX and WINEDEBUG. Exit status
// 1 when an end came too late (or too soon) or not by the quit.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "held_keys.h"
#include "pty_terminal.h"
#include "wine_environment.h"

namespace quorvel::ptytest {
namespace {

bool endsAsSoon(const std::string& wine, const std::string& program, const HeldKeys& keys) {
  PtyTerminal terminal({{wine, program}, wineEnvironment(), {}, ChildInput::terminal});
  if (!terminal.waitForText(21, 28, "Press ENTER to continue")) {
    std::cerr << keys.name << ": no title screen\n";
    return false;
  }
  terminal.send("\r");
  if (!terminal.waitForText(15, 18, " 5500 ")) {
    std::cerr << keys.name << ": no main screen\n";
    return false;
  }
  const EndAfterHeldKeys after = endAfterHeldKeys(terminal, keys);
  const auto latest = latestEndAfterHeldKeys();
  std::cout << keys.name << ": " << after.took.count() << " s after the last key (at most "
            << latest.count() << " s), the program ";
  if (after.end)
    std::cout << *after.end << std::endl;
  else
    std::cout << "still runs" << std::endl;
  return after.end == exitedWith(0) && after.took < latest &&
         after.took > latest - std::chrono::seconds(3);
}

}  // namespace
}  // namespace quorvel::ptytest

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quorvel_wine_held_keys WINE PROGRAM.exe\n";
    return 2;
  }
  int failures = 0;
  for (const auto& keys : quorvel::ptytest::heldKeyCases())
    if (!quorvel::ptytest::endsAsSoon(argv[1], argv[2], keys)) ++failures;
  return failures == 0 ? 0 : 1;
}
