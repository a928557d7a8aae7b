#pragma once

#include "console/text_console.h"
#include "errors/run_time_error.h"

namespace quorvel {

// The end steps: close the console (queued tones finish, the cursor is given
// back). Returns the exit status, 0 on every end.
int endProgram(TextConsole& console, LastPicture picture);

// The quit path: clear the screen, then the end steps.
int quitProgram(TextConsole& console);

// The failure report ("Error n  at pgm-ctr: p "), then the end steps.
int reportFailure(TextConsole& console, const RunTimeError& error);

}  // namespace quorvel
