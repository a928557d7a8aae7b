#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emulated_terminal.h"

namespace quorvel::ptytest {

// Long enough for a slow, loaded CI machine; a test that works never waits it out.
inline constexpr std::chrono::milliseconds generousTimeout{15'000};

// Where the child's standard input comes from: the terminal, or /dev/null
// (the end of input) with standard output still on the terminal.
enum class ChildInput { terminal, devNull };

struct Launch {
  std::vector<std::string> arguments;    // the program's path first
  std::vector<std::string> environment;  // "NAME=value"; nothing else is passed on
  WindowSize window;
  ChildInput input = ChildInput::terminal;
  // The terminal made non-blocking before the start, as another process
  // sharing it may do: the program's writes may then fail with EAGAIN.
  bool nonBlocking = false;
};

struct ProcessEnd {
  bool exited = false;    // else killed by a signal
  int code = 0;           // exit status, or the signal
  double cpuSeconds = 0;  // user + system time of the child
  friend bool operator==(const ProcessEnd& a, const ProcessEnd& b) {
    return a.exited == b.exited && a.code == b.code;
  }
};
ProcessEnd exitedWith(int code);
ProcessEnd killedBy(int signal);
std::ostream& operator<<(std::ostream& out, const ProcessEnd& end);

// Whether two terminal settings are the same in every field a program can change.
bool sameSettings(const termios& a, const termios& b);

// A program run on a pseudo-terminal whose output is read into an emulated
// terminal of the same size. Rows and columns count from 1.
class PtyTerminal {
 public:
  // `shownBefore`: output that the window holds before the child starts.
  explicit PtyTerminal(const Launch& launch, std::string_view shownBefore = {});
  // Kills the child if it still runs.
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Reads the child's output until the condition holds; false if it does not
  // within the timeout or the output ended without it holding.
  bool waitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = generousTimeout);
  // Waits until `text` (UTF-8) stands at row, column.
  bool waitForText(int row, int column, std::string_view text,
                   std::chrono::milliseconds timeout = generousTimeout);

  const EmulatedTerminal& screen() const { return emulator_; }
  TerminalCell cell(int row, int column) const { return emulator_.cell(row, column); }
  // The characters of a row from `column` on, `length` of them, as UTF-8.
  std::string text(int row, int column = 1, int length = -1) const {
    return emulator_.text(row, column, length);
  }
  bool cursorVisible() const { return emulator_.cursorVisible(); }
  CursorAt cursor() const { return emulator_.cursor(); }
  // Whether the pen (the colours new text gets) is back at the terminal's default.
  bool penIsDefault() const { return emulator_.penIsDefault(); }
  int bells() const { return emulator_.bells(); }
  WindowSize window() const { return emulator_.size(); }
  // Every byte of the child's output read so far, and how many.
  const std::string& output() const { return output_; }
  std::size_t bytesRead() const { return output_.size(); }
  // The CANs (0x18) among them: some terminals draw one that cancels nothing.
  std::size_t cancels() const;

  void send(std::string_view bytes);
  void signal(int number);
  // New window size for the pty (the child gets SIGWINCH) and the emulator.
  void resize(WindowSize size);
  // The window-size requests (CSI 8 ; rows ; columns t) the child has sent, in
  // order; a terminal that honours them resizes at once, as xterm may.
  const std::vector<WindowSize>& sizeRequests() const { return sizeRequests_; }
  void honourSizeRequests() { honoursSizeRequests_ = true; }
  // Whether the child has asked for the device attributes (CSI c), the last
  // of its questions to the terminal, which the emulator leaves unanswered.
  bool deviceAttributesAsked() const { return deviceAttributesAsked_; }

  // Fills the terminal's output queue (with NUL bytes, which show nothing)
  // through a descriptor of its own, so that the child's next write finds no
  // room until the output is read again: a terminal that nobody reads.
  void stallOutput();
  // Reads the output to its end and reaps the child.
  ProcessEnd waitForExit(std::chrono::milliseconds timeout = generousTimeout);
  // Reaps the child without reading any output; nothing if it has not ended in time.
  std::optional<ProcessEnd> exitWithoutReading(std::chrono::milliseconds timeout = generousTimeout);
  pid_t pid() const;
  // The child's user + system time so far, from /proc.
  double runningCpuSeconds() const;
  // Reads output until the child sleeps (waits for a key, say), so that a
  // signal then finds no write of its under way.
  bool waitUntilAsleep(std::chrono::milliseconds timeout = generousTimeout);

  // The pty's settings before the child started, and now.
  const termios& settingsAtStart() const;
  termios settingsNow() const;

 private:
  // Reads what is there within `wait` into the emulator; false once the output has ended.
  bool pump(std::chrono::milliseconds wait);
  void noticeSizeRequests(std::string_view output);
  void noticeDeviceAttributesRequest(std::string_view output);
  // wait4 with `options`; nothing while the child runs on (WNOHANG).
  std::optional<ProcessEnd> reap(int options);

  EmulatedTerminal emulator_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  bool outputEnded_ = false;
  std::string output_;
  std::string pending_;    // the start of a character whose other bytes have not come yet
  std::string unscanned_;  // output that may hold the start of a size request
  std::vector<WindowSize> sizeRequests_;
  bool honoursSizeRequests_ = false;
  std::string requestTail_;  // the end of the output, where a request may begin
  bool deviceAttributesAsked_ = false;
  termios atStart_{};
};

}  // namespace quorvel::ptytest
