#pragma once

#include <chrono>

#include "platform/ansi/colour_sgr.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_output.h"

namespace quorvel {

// The start waits this long for a terminal that answers nothing at all...
inline constexpr std::chrono::milliseconds silentTerminalWait{200};
// ...and at most this long for the last answer of one that has begun to
// answer (over ssh, answers may come late and in pieces).
inline constexpr std::chrono::milliseconds answeringTerminalWait{1000};

// Whether a terminal is worth asking for its colours: input and output are
// terminals, and TERM names none whose answers are known to say nothing.
bool colourQuestionsWorthAsking(bool inputIsTerminal, bool outputIsTerminal, const char* term);

// Asks the terminal whether it keeps direct colour (escape::colourQuestions)
// and reads its answers until the last one or the waits above; exact
// colours where it does, `otherwise` where it does not or answers nothing.
// Keys typed meanwhile stay in the keyboard, in order.
ColourMode askedColourMode(TerminalOutput& output, TerminalKeyboard& keyboard,
                           ColourMode otherwise);

}  // namespace quorvel
