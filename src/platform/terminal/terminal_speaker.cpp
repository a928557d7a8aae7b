#include "platform/terminal/terminal_speaker.h"

#include <thread>

#include "platform/ansi/escape_sequences.h"

namespace quorvel {

void TerminalSpeaker::ring() {
  output_.send(escape::bell);
}

// A signal that comes meanwhile is seen at the next look at the keyboard.
void TerminalSpeaker::sleepUntil(ConsoleClock::time_point time) {
  std::this_thread::sleep_until(time);
}

}  // namespace quorvel
