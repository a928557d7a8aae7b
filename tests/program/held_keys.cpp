#include "held_keys.h"

#include "console/text_console.h"
#include "console/tone_queue.h"

namespace quorvel::ptytest {

std::vector<HeldKeys> heldKeyCases() {
  return {{"Burst100", 100, {}},
          {"Burst1000", 1000, {}},
          {"HeldThreeSeconds", 90, std::chrono::milliseconds(33)}};
}

int tonesAfterABurst() {
  return static_cast<int>(1 + toneQueueCapacity + 1 + typeAheadCapacity);
}

std::chrono::duration<double> latestEndAfterHeldKeys() {
  return tonesAfterABurst() * standardToneLength + std::chrono::seconds(1);
}

EndAfterHeldKeys endAfterHeldKeys(PtyTerminal& terminal, const HeldKeys& keys) {
  using Clock = std::chrono::steady_clock;
  if (keys.apart.count() == 0)
    terminal.send(std::string(static_cast<std::size_t>(keys.count), 'a'));
  for (int i = 0; keys.apart.count() > 0 && i < keys.count; ++i) {
    terminal.send("a");
    terminal.waitUntil([] { return false; }, keys.apart);
  }
  const Clock::time_point released = Clock::now();
  // The end is the program's own, not its output's: a process it started may
  // hold the terminal on after it (wine's first run starts its services).
  std::optional<ProcessEnd> end;
  const auto ended = [&] { return (end = terminal.exitWithoutReading({})).has_value(); };
  while (!end && Clock::now() - released < 2 * latestEndAfterHeldKeys()) {
    terminal.send("*");
    // Its output is read meanwhile; once it has ended the exit is at most moments away.
    if (!terminal.waitUntil(ended, std::chrono::milliseconds(250)))
      end = terminal.exitWithoutReading(std::chrono::milliseconds(100));
  }
  return {end, Clock::now() - released};
}

}  // namespace quorvel::ptytest
