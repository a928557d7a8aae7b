#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::ptytest {

// Long enough for a slow, loaded CI machine; a test that works never waits it out.
inline constexpr std::chrono::milliseconds generousTimeout{15'000};

struct WindowSize {
  int rows = 25;
  int columns = 80;
  friend bool operator==(WindowSize, WindowSize) = default;
};

// Where the child's standard input comes from: the terminal, or /dev/null
// (the end of input) with standard output still on the terminal.
enum class ChildInput { terminal, devNull };

struct Launch {
  std::vector<std::string> arguments;    // the program's path first
  std::vector<std::string> environment;  // "NAME=value"; nothing else is passed on
  WindowSize window;
  ChildInput input = ChildInput::terminal;
};

// A cell colour as the terminal holds it: the terminal's default, an index of
// its palette, or an exact 24-bit colour.
struct CellColour {
  enum class Kind { standard, indexed, rgb } kind = Kind::standard;
  int index = 0;
  int red = 0, green = 0, blue = 0;

  static CellColour indexed(int index) { return {Kind::indexed, index, 0, 0, 0}; }
  static CellColour rgb(int red, int green, int blue) { return {Kind::rgb, 0, red, green, blue}; }
  friend bool operator==(const CellColour&, const CellColour&) = default;
};
std::ostream& operator<<(std::ostream& out, const CellColour& colour);

struct TerminalCell {
  char32_t character = U' ';  // an erased cell reads as a blank
  CellColour foreground;
  CellColour background;
  bool blink = false;
};

struct CursorAt {
  int row = 1;
  int column = 1;
  friend bool operator==(CursorAt, CursorAt) = default;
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

  TerminalCell cell(int row, int column) const;
  // The characters of a row from `column` on, `length` of them, as UTF-8.
  std::string text(int row, int column = 1, int length = -1) const;
  bool cursorVisible() const;
  CursorAt cursor() const;
  // Whether the pen (the colours new text gets) is back at the terminal's default.
  bool penIsDefault() const;
  int bells() const;
  WindowSize window() const;
  // Every byte of the child's output read so far.
  std::size_t bytesRead() const { return bytesRead_; }

  void send(std::string_view bytes);
  void signal(int number);
  // New window size for the pty (the child gets SIGWINCH) and the emulator.
  void resize(WindowSize size);
  // The window-size requests (CSI 8 ; rows ; columns t) the child has sent, in
  // order; a terminal that honours them resizes at once, as xterm may.
  const std::vector<WindowSize>& sizeRequests() const { return sizeRequests_; }
  void honourSizeRequests() { honoursSizeRequests_ = true; }

  // Reads the output to its end and reaps the child.
  ProcessEnd waitForExit(std::chrono::milliseconds timeout = generousTimeout);
  pid_t pid() const;
  // The child's user + system time so far, from /proc.
  double runningCpuSeconds() const;

  // The pty's settings before the child started, and now.
  const termios& settingsAtStart() const;
  termios settingsNow() const;

 private:
  // Reads what is there within `wait` into the emulator; false once the output has ended.
  bool pump(std::chrono::milliseconds wait);
  void noticeSizeRequests(std::string_view output);

  struct Emulator;
  std::unique_ptr<Emulator> emulator_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  bool outputEnded_ = false;
  std::size_t bytesRead_ = 0;
  std::string pending_;    // the start of a character whose other bytes have not come yet
  std::string unscanned_;  // output that may hold the start of a size request
  std::vector<WindowSize> sizeRequests_;
  bool honoursSizeRequests_ = false;
  termios atStart_{};
};

// The UTF-8 form of a character.
std::string utf8Of(char32_t character);

}  // namespace quorvel::ptytest
