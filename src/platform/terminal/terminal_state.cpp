#include "platform/terminal/terminal_state.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "console/console_ports.h"
#include "platform/ansi/escape_sequences.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_restore.h"

namespace quorvel::terminalState {

namespace {

// Made before any handler can run; a handler only writes them out, from
// the CAN in front where the output may have stopped inside a sequence, or
// else from the byte after it.
struct PreparedBytes {
  std::array<char, 64> bytes{};
  std::size_t length = 0;
};
// An end gives back a window the program grew; a stop does not, since the
// run goes on after it. The end's bytes are made again once the window has
// grown, in the slot no handler reads, which then becomes the one read.
std::array<PreparedBytes, 2> endRestores{};
std::atomic<int> endRestoreSlot = 0;
PreparedBytes stopRestore{};
std::optional<WindowSize> windowGrownFrom;
const TerminalOutput* watchedOutput = nullptr;

volatile std::sig_atomic_t breakFlag = 0;
volatile std::sig_atomic_t resizeFlag = 0;
volatile std::sig_atomic_t continueFlag = 0;
volatile std::sig_atomic_t takenOver = 0;

termios foundModes{};
bool terminalInput = false;
std::size_t lineModeBytes = 0;
int inputFd = -1;
int outputFd = -1;
std::array<int, 2> wakePipe = {-1, -1};

// Every signal whose default action ends the process and that can be caught,
// but SIGINT (the break request): any of them may come (`timeout -s ALRM`, a
// stray `kill -USR1`), and none may leave the terminal raw. SIGPIPE: output
// into a pipe whose reader has gone ends the run like a hang-up.
constexpr std::array fixedEndingSignals = {
    SIGTERM,
    SIGHUP,
    SIGQUIT,
    SIGPIPE,
    SIGSEGV,
    SIGBUS,
    SIGFPE,
    SIGILL,
    SIGABRT,
    SIGUSR1,
    SIGUSR2,
    SIGALRM,
    SIGTRAP,
    SIGVTALRM,
    SIGPROF,
    SIGXCPU,
    SIGSYS,
#ifdef __linux__
    // Linux's own; its SIGIO ends the process (the BSDs' and macOS's is ignored).
    SIGPWR,
    SIGSTKFLT,
    SIGIO,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

// With the real-time signals, where there are any (their range is known only
// at run time: the C library keeps the lowest for itself).
std::vector<int> endingSignals() {
  std::vector<int> signals(fixedEndingSignals.begin(), fixedEndingSignals.end());
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#endif
  return signals;
}

constexpr std::array noticedSignals = {SIGINT, SIGWINCH, SIGCONT, SIGTSTP};

struct FoundAction {
  int signal;
  struct sigaction action;
};
// Filled before the handlers are installed; no handler reads it.
std::vector<FoundAction> foundActions;

constexpr int stopFlags = SA_RESETHAND | SA_NODEFER | SA_RESTART;

void wake() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
}

// This file's tcsetattr and sigaction calls go unchecked: they set modes read
// from this terminal and actions for signals that exist, so they fail only once
// the terminal is gone, when there is nothing left to restore and no one to tell.
// A run in a background process group (under `timeout`, say) would be
// stopped by SIGTTOU in its own restore and never end: it is blocked for it.
void putModesBack() {
  if (!terminalInput) return;
  sigset_t stopOnOutput, found;
  sigemptyset(&stopOnOutput);
  sigaddset(&stopOnOutput, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &stopOnOutput, &found);
  ::tcsetattr(inputFd, TCSANOW, &foundModes);
  ::sigprocmask(SIG_SETMASK, &found, nullptr);
}

// A signal's end keeps the picture, whatever the program was doing.
void prepare(PreparedBytes& prepared, std::optional<WindowSize> grownFrom) {
  const std::string sequence = restoreSequence(LastPicture::kept, grownFrom, true);
  prepared.length = sequence.copy(prepared.bytes.data(), prepared.bytes.size());
}

void writeOut(const PreparedBytes& prepared) {
  const std::size_t from =
      watchedOutput != nullptr && watchedOutput->mayBeInsideSequence() ? 0 : escape::cancel.size();
  writeWithinBound(outputFd, prepared.bytes.data() + from, prepared.length - from);
}

const PreparedBytes& endRestore() {
  return endRestores[static_cast<std::size_t>(endRestoreSlot.load())];
}

// The handlers' share of giving the terminal back: async-signal-safe calls
// only. The modes first: they need no room on the terminal.
void restoreFromHandler(const PreparedBytes& prepared) {
  if (!takenOver) return;
  putModesBack();
  writeOut(prepared);
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

void onEndingSignal(int signal) {
  // SA_RESETHAND has put back the default action: raising again ends the process.
  restoreFromHandler(endRestore());
  ::raise(signal);
}

// SIGXFSZ from the kernel: a write went past the file-size limit (ulimit
// -f) and fails with EFBIG, which is reported as a full disk's failure is.
// Linux sends it as from the process itself, other systems from no process;
// sent by another process, it ends the run as every ending signal does.
void onFileSizeSignal(int signal, siginfo_t* info, void*) {
  if (info->si_pid == 0 || info->si_pid == ::getpid()) return;
  install(signal, SIG_DFL, 0);
  onEndingSignal(signal);
}

// Raised again at once (SA_NODEFER): the process stops here, or goes on
// when the stop is discarded; either way the terminal is taken back after.
void onStop(int signal) {
  const int savedErrno = errno;
  restoreFromHandler(stopRestore);
  ::raise(signal);
  install(SIGTSTP, onStop, stopFlags);
  continueFlag = 1;
  wake();
  errno = savedErrno;
}

void onNoticedSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGINT) breakFlag = 1;
  if (signal == SIGWINCH) resizeFlag = 1;
  if (signal == SIGCONT) continueFlag = 1;
  wake();
  errno = savedErrno;
}

termios rawModeOf(termios modes) {
  // No echo, no line editing, no signals from keys (Ctrl+C, Ctrl+Z and Ctrl+backslash
  // are keys), no flow control, no CR to NL; output processing as found.
  modes.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// select() waits only on descriptors below FD_SETSIZE; without the pipe a
// signal is still seen at the next key.
void openWakePipe() {
  if (::pipe(wakePipe.data()) != 0) return;
  if (wakePipe[0] >= FD_SETSIZE || wakePipe[1] >= FD_SETSIZE) {
    for (int& fd : wakePipe) {
      ::close(fd);
      fd = -1;
    }
    return;
  }
  for (const int fd : wakePipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

// Remembers the action found for the signal; false when it was to be ignored.
bool remember(int signal) {
  FoundAction& found = foundActions.emplace_back(FoundAction{signal, {}});
  ::sigaction(signal, nullptr, &found.action);
  return found.action.sa_handler != SIG_IGN;
}

void installFileSizeHandler() {
  if (!remember(SIGXFSZ)) return;
  struct sigaction action {};
  action.sa_sigaction = onFileSizeSignal;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGXFSZ, &action, nullptr);
}

// An ending signal found ignored (SIGHUP under nohup) stays ignored.
void installHandlers() {
  foundActions.clear();
  const std::vector<int> ending = endingSignals();
  // Had at once: every vector outgrown would stay in the session's memory.
  foundActions.reserve(ending.size() + noticedSignals.size());
  for (const int signal : ending)
    if (remember(signal)) install(signal, onEndingSignal, SA_RESETHAND);
  installFileSizeHandler();
  for (const int signal : noticedSignals) {
    remember(signal);
    if (signal == SIGTSTP)
      install(signal, onStop, stopFlags);
    else
      install(signal, onNoticedSignal, SA_RESTART);
  }
}

}  // namespace

void takeOver(int input, int output) {
  inputFd = input;
  outputFd = output;
  terminalInput = ::isatty(input) && ::tcgetattr(input, &foundModes) == 0;
  prepare(endRestores[0], std::nullopt);
  prepare(stopRestore, std::nullopt);
  openWakePipe();
  installHandlers();
  takenOver = 1;
  reapplyRawMode();
  // Counted once raw: what the line mode held of a line not yet ended counts too.
  int waiting = 0;
  if (terminalInput && (foundModes.c_iflag & ICRNL) != 0 && ::ioctl(input, FIONREAD, &waiting) == 0)
    lineModeBytes = static_cast<std::size_t>(std::max(waiting, 0));
}

void watchOutput(const TerminalOutput& output) {
  watchedOutput = &output;
}

void reapplyRawMode() {
  if (!terminalInput) return;
  const termios raw = rawModeOf(foundModes);
  ::tcsetattr(inputFd, TCSANOW, &raw);
}

void giveBack() {
  if (!takenOver) return;
  takenOver = 0;
  putModesBack();
  for (const auto& found : foundActions) ::sigaction(found.signal, &found.action, nullptr);
}

void restoreAtOnce() {
  if (!takenOver) return;
  giveBack();
  writeOut(endRestore());
}

void giveBackWindowAtEnd(WindowSize found) {
  windowGrownFrom = found;
  const int unread = 1 - endRestoreSlot.load();
  prepare(endRestores[static_cast<std::size_t>(unread)], found);
  endRestoreSlot.store(unread);
}

std::optional<WindowSize> windowToGiveBack() {
  return windowGrownFrom;
}

bool inputIsTerminal() {
  return terminalInput;
}

std::size_t typedInLineMode() {
  return lineModeBytes;
}

int wakeFd() {
  return wakePipe[0];
}

bool breakRequested() {
  return breakFlag != 0;
}
void clearBreak() {
  breakFlag = 0;
}

bool takeResize() {
  const bool resized = resizeFlag != 0;
  resizeFlag = 0;
  return resized;
}

bool takeContinue() {
  const bool continued = continueFlag != 0;
  continueFlag = 0;
  return continued;
}

}  // namespace quorvel::terminalState
