/*
 * Sends the bell through TerminalOutput, so it never splits an escape sequence.
 */
#include "screen/terminal/terminal_speaker.h"

#include "screen/ansi/escape_sequences.h"

namespace quorvel {

void TerminalSpeaker::ring() {
  output_.send(escape::bell);
}

}  // namespace quorvel
