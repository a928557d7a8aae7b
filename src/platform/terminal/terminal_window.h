#pragma once

#include <chrono>
#include <optional>

#include "platform/terminal/terminal_environment.h"
#include "platform/terminal/terminal_output.h"

namespace quorvel {

// How long a terminal is given to answer a request to grow with a resize.
inline constexpr std::chrono::milliseconds growAnswerTime{300};

// Asks a window on outputFd that is smaller than 80 x 25 to grow (xterm's
// window-size request, which some terminals honour where allowed) and waits
// a moment on wakeFd, the self-pipe SIGWINCH writes to, for it to fit.
// Returns the size found when the window grew, to be given back at the end.
std::optional<WindowSize> growWindowForPicture(TerminalOutput& output, int outputFd, int wakeFd);

}  // namespace quorvel
