#pragma once

#include <cstddef>
#include <optional>

#include "platform/terminal/terminal_environment.h"
#include "platform/terminal/terminal_output.h"

// What the terminal layer keeps for the whole run in statics, so that signal
// handlers can reach it: the terminal modes as found, the flags the handlers
// raise, and the self-pipe through which they wake a key wait.
//
// Signals: SIGINT raises the break flag; SIGWINCH and SIGCONT raise their
// flags for the program thread (repaint; raw mode again after a stop);
// SIGTSTP gives the terminal back and stops. Every other signal that would
// end the process and can be caught (SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, the
// fatal SIGSEGV and its kin, SIGUSR1, SIGALRM, the real-time signals...) gives
// the terminal back (show the cursor, reset colours, modes as found) and dies
// by its signal. SIGXFSZ does so only when a process sent it: from the
// kernel it marks a write past the file-size limit, which then fails.
// The handlers that return write one byte to the self-pipe.
namespace quorvel::terminalState {

// Saves the modes of inputFd when it is a terminal and puts it in raw mode,
// opens the self-pipe and installs the handlers. Output goes to outputFd.
void takeOver(int inputFd, int outputFd);
// The output whose writes the handlers' restores follow (a CAN first only
// where it may have stopped inside a sequence).
void watchOutput(const TerminalOutput& output);
// Raw mode again (after the terminal was given back by a stop).
void reapplyRawMode();
// Modes and signal handling as found; idempotent. Every end does this first,
// then writes its restore bytes within a bound (writeWithinBound): the modes
// need no room on the terminal.
void giveBack();
// The restore a handler does, for an end that knows no cursor position:
// character set, colours and cursor visibility as found, the cursor below
// the picture, then the modes as found.
void restoreAtOnce();

// The size to give back at every end, once the program has grown the window.
void giveBackWindowAtEnd(WindowSize found);
std::optional<WindowSize> windowToGiveBack();

bool inputIsTerminal();
// The bytes that were waiting on the terminal when it was taken over, typed
// in its line mode: where that mode turned CR into LF, each LF among them
// was Enter. 0 when the mode did not, or the input is no terminal.
std::size_t typedInLineMode();
int wakeFd();

bool breakRequested();
void clearBreak();
bool takeResize();
bool takeContinue();

}  // namespace quorvel::terminalState
