#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace quorvel::ptytest {

// Refused keys that come faster than their tones can sound: a burst of them
// at once (apart 0), or a key held down (its auto-repeat, 30 a second).
struct HeldKeys {
  std::string name;
  int count;
  std::chrono::milliseconds apart;
};
inline void PrintTo(const HeldKeys& keys, std::ostream* out) {
  *out << keys.name;
}

// Bursts of 100 and 1,000 refused keys, and a key held down for 3 s.
std::vector<HeldKeys> heldKeyCases();

// The tones that sound after a burst: one sounding, the queue full, the one
// that waited for a place, and those of the 15 keys kept meanwhile.
int tonesAfterABurst();
// When the end comes at the latest after the last of the keys: once those
// tones have sounded, give or take a second.
std::chrono::duration<double> latestEndAfterHeldKeys();

struct EndAfterHeldKeys {
  std::optional<ProcessEnd> end;       // nothing: the program still runs
  std::chrono::duration<double> took;  // from the last of the keys to the end
};

// Types the keys into the program at an entry of the main screen, then `*`
// until it acts (the program may drop a `*` as it drops the keys beyond the
// 15), up to twice the latest end.
EndAfterHeldKeys endAfterHeldKeys(PtyTerminal& terminal, const HeldKeys& keys);

}  // namespace quorvel::ptytest
