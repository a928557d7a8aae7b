#pragma once

#include <optional>
#include <string>

#include "console/console_ports.h"
#include "platform/terminal/terminal_environment.h"

namespace quorvel {

// The bytes that give the terminal back at the end of a run, on every way
// out (the signal handlers write them too, made beforehand): the ASCII set,
// the terminal's own colours and the cursor shown. CAN goes before them
// (escape::cancel) when `cancelFirst` says the output may have stopped
// inside a sequence; nowhere else, since some terminals draw it. A cleared
// picture leaves the whole window erased with the cursor at the top left, as
// a shell user expects; a kept one leaves the cursor on row 25, column 1,
// which the program never writes, so the shell's prompt lands on neither a
// report line nor the picture. A window that the program grew is given back
// its size last.
std::string restoreSequence(LastPicture picture, std::optional<WindowSize> grownFrom,
                            bool cancelFirst);

}  // namespace quorvel
