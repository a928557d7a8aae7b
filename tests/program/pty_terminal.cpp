/*
 * Runs a child program on a pseudo-terminal and copies its output into an emulated terminal that
 * tests can inspect. The constructor forks the child, and from then on pump is what reads the
 * master side, so the screen moves on only while a call that pumps is running, such as waitUntil,
 * send or waitUntilAsleep. Each chunk read goes to the raw log, to the two request scanners and,
 * cut at whole characters, to the emulator. Once pump has met the end of the output, waitForExit
 * can reap the child; after that its process number must no longer be signalled.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quorvel::ptytest {

namespace {

using Clock = std::chrono::steady_clock;

// Reads errno only here, so call it straight after the failing call, before another call can
// overwrite the value.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::to_string(errno));
}

// The pixel sizes stay zero from the value initialisation.
winsize windowOf(WindowSize size) {
  winsize window{};
  window.ws_row = static_cast<unsigned short>(size.rows);
  window.ws_col = static_cast<unsigned short>(size.columns);
  return window;
}

// The pointers borrow the strings' own buffers, so the strings must outlive them unchanged. The
// closing null is how execve finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child, between fork and exec: the pty as controlling terminal and
// standard streams, default signal handling, no core files.
[[noreturn]] void startChild(int slave, const Launch& launch, std::vector<char*>& arguments,
                             std::vector<char*>& environment) {
  // login_tty starts a new session, so it has to come before any change to the standard streams.
  // Failures leave through _exit, which runs no exit handlers and flushes no buffers copied from
  // the parent. Status 126 means the setup failed, 127 that execve did.
  if (::login_tty(slave) != 0) ::_exit(126);
  if (launch.input == ChildInput::devNull) {
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull < 0 || ::dup2(devNull, STDIN_FILENO) < 0) ::_exit(126);
    ::close(devNull);
  }
  // The flag belongs to the open terminal, which login_tty's duplicates share, so it also reaches
  // standard error, and standard input unless /dev/null replaced it.
  if (launch.nonBlocking)
    ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
  // An ignored signal stays ignored across execve, and so does the signal mask below; without both
  // resets the child would inherit the test runner's. The calls for SIGKILL and SIGSTOP fail,
  // which changes nothing.
  for (int number = 1; number < NSIG; ++number) ::signal(number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  ::execve(arguments[0], arguments.data(), environment.data());
  ::_exit(127);
}

// How many bytes at the end of `bytes` begin a UTF-8 character that is not
// complete yet. The emulator garbles a character split between two writes,
// so those bytes wait for the rest.
std::size_t incompleteTail(std::string_view bytes) {
  // Three bytes are enough, as a character has at most four and an incomplete one lacks at least
  // one.
  const std::size_t look = std::min<std::size_t>(bytes.size(), 3);
  for (std::size_t back = 1; back <= look; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    // With E2 94 at the end, 94 is skipped as a continuation byte and E2 announces 3 bytes at back
    // = 2, so 2 are held. Once 80 follows, back is 3 and nothing is held.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  // Reached for empty input or when the bytes looked at are all continuations, as at the end of a
  // complete four-byte character.
  return 0;
}

}  // namespace

// The processor time can stay 0 because ProcessEnd's comparison leaves it out.
ProcessEnd exitedWith(int code) {
  return {true, code, 0};
}
ProcessEnd killedBy(int signal) {
  return {false, signal, 0};
}

std::ostream& operator<<(std::ostream& out, const ProcessEnd& end) {
  return out << (end.exited ? "exited with " : "killed by signal ") << end.code;
}

// Compares field by field, as the bytes of a whole struct could differ in padding.
bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

PtyTerminal::PtyTerminal(const Launch& launch, std::string_view shownBefore)
    : emulator_(launch.window) {
  // Goes to the emulator alone, so output(), cancels() and the request scanners see only what the
  // child wrote.
  emulator_.write(shownBefore);
  // Copies, since execve wants writable pointers and the launch is const. They are made before the
  // fork so that the child has nothing left to allocate.
  std::vector<std::string> arguments = launch.arguments;
  std::vector<std::string> environment = launch.environment;
  std::vector<char*> argumentPointers = pointersTo(arguments);
  std::vector<char*> environmentPointers = pointersTo(environment);

  int slave = -1;
  winsize window = windowOf(launch.window);
  if (::openpty(&master_, &slave, nullptr, nullptr, &window) != 0) fail("openpty");
  // Taken before the fork, while the child cannot have changed anything yet.
  if (::tcgetattr(master_, &atStart_) != 0) fail("tcgetattr");
  pid_ = ::fork();
  if (pid_ < 0) fail("fork");
  // startChild never returns, so what follows the block runs in the parent only. The parent must
  // close its slave descriptor there: while it stayed open, the master would never report the end
  // of the output.
  if (pid_ == 0) {
    ::close(master_);
    startChild(slave, launch, argumentPointers, environmentPointers);
  }
  ::close(slave);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyTerminal::~PtyTerminal() {
  // After reaping, the number may belong to another process, so it is signalled only before.
  // SIGKILL cannot be caught, so the wait that follows ends.
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
}

bool PtyTerminal::pump(std::chrono::milliseconds wait) {
  if (outputEnded_) return false;
  pollfd output{master_, POLLIN, 0};
  // A negative wait would make poll block without limit, hence the 0. A timeout and an interrupted
  // poll both count as "not ended", and the caller checks its own deadline.
  if (::poll(&output, 1, static_cast<int>(std::max<long long>(wait.count(), 0))) <= 0) return true;
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t got = ::read(master_, buffer.data(), buffer.size());
    if (got > 0) {
      output_.append(buffer.data(), static_cast<std::size_t>(got));
      // Scanned before the emulator gets the chunk, so a size request that is honoured resizes the
      // emulator before this chunk's text is drawn.
      noticeSizeRequests(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
      noticeDeviceAttributesRequest(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
      pending_.append(buffer.data(), static_cast<std::size_t>(got));
      // If one read ends in E2 94 and the next begins with 80, the first two bytes stay in
      // pending_ and the emulator gets all three together.
      const std::size_t complete = pending_.size() - incompleteTail(pending_);
      emulator_.write(std::string_view(pending_.data(), complete));
      pending_.erase(0, complete);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // The master is non-blocking, so EAGAIN means that everything available has been read.
    if (got < 0 && errno == EAGAIN) return true;
    // EIO: every slave descriptor is closed and the output is read to its end.
    outputEnded_ = true;
    return false;
  }
}

// The emulator answers no window operation, so the requests are found here;
// a request cut between two reads is found once its rest has come.
void PtyTerminal::noticeSizeRequests(std::string_view output) {
  unscanned_ += output;
  static const std::regex request("\x1b\\[8;([0-9]+);([0-9]+)t");
  std::smatch found;
  while (std::regex_search(unscanned_, found, request)) {
    // The match points into unscanned_, so its numbers are taken out before the erase below
    // invalidates it.
    const WindowSize size{std::stoi(found[1]), std::stoi(found[2])};
    sizeRequests_.push_back(size);
    unscanned_.erase(0, static_cast<std::size_t>(found.position(0) + found.length(0)));
    if (honoursSizeRequests_) resize(size);
  }
  // A request holds a single ESC, its first byte, so an unfinished one can begin only at the last
  // ESC. From "ab ESC[8;2" the part "ESC[8;2" is kept; with no ESC everything is dropped.
  const std::size_t start = unscanned_.rfind('\x1b');
  unscanned_.erase(0, start == std::string::npos ? unscanned_.size() : start);
}

void PtyTerminal::noticeDeviceAttributesRequest(std::string_view output) {
  static constexpr std::string_view request = "\x1b[c";
  if (deviceAttributesAsked_) return;
  requestTail_ += output;
  deviceAttributesAsked_ = requestTail_.find(request) != std::string::npos;
  // Keeps the last 2 bytes, one fewer than the request has: "ESC[" from one read still meets the
  // "c" of the next.
  if (requestTail_.size() >= request.size())
    requestTail_.erase(0, requestTail_.size() - (request.size() - 1));
}

// The condition is tested before any reading and again after each pump, so it should be cheap and
// free of side effects.
bool PtyTerminal::waitUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (!condition()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Tested once more at the end, because the last output read may have fulfilled it.
    if (left.count() <= 0 || !pump(left)) return condition();
  }
  return true;
}

bool PtyTerminal::waitForText(int row, int column, std::string_view text,
                              std::chrono::milliseconds timeout) {
  // The text's length in characters: UTF-8 continuation bytes do not count.
  const auto length = static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    // For example U+2500 is E2 94 80, of which only E2 is counted, so three bytes make one
    // character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
  return waitUntil([&] { return this->text(row, column, length) == text; }, timeout);
}

std::size_t PtyTerminal::cancels() const {
  return static_cast<std::size_t>(std::count(output_.begin(), output_.end(), '\x18'));
}

// Writes may be partial, so the loop goes on with the remainder. If the child's output ends first,
// it returns with the rest unsent and raises no error.
void PtyTerminal::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(master_, bytes.data(), bytes.size());
    if (put < 0 && errno != EAGAIN && errno != EINTR) fail("write to the pty");
    // A full input queue empties as the child reads; meanwhile its output must
    // flow. Once the child's output has ended, no one is left to read the rest.
    if (put <= 0) {
      if (!pump(std::chrono::milliseconds(10))) return;
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

// Reaches the child process alone, not its group, and is meant for a child not yet reaped.
void PtyTerminal::signal(int number) {
  if (::kill(pid_, number) != 0) fail("kill");
}

void PtyTerminal::resize(WindowSize size) {
  emulator_.resize(size);
  const winsize window = windowOf(size);
  // The kernel sends SIGWINCH to the terminal's foreground process group.
  if (::ioctl(master_, TIOCSWINSZ, &window) != 0) fail("TIOCSWINSZ");
}

void PtyTerminal::stallOutput() {
  // O_NOCTTY keeps the terminal from becoming the test's controlling one. The separate open gives
  // O_NONBLOCK its own file state, so the child's descriptors stay as they were.
  const int terminal = ::open(::ptsname(master_), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  if (terminal < 0) fail("open the pty's terminal side");
  // The kernel moves queued output on to the reading side a little later,
  // which makes room again: filled until a while after brings no more room.
  const std::array<char, 256> nothing{};
  // Ends after a round in which not even the first write found room.
  for (bool roomAgain = true; roomAgain;) {
    roomAgain = false;
    while (::write(terminal, nothing.data(), nothing.size()) > 0 || errno == EINTR)
      roomAgain = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::close(terminal);
}

ProcessEnd PtyTerminal::waitForExit(std::chrono::milliseconds timeout) {
  // On a timeout the result is signal -1, which equals no real end. The child is then left
  // unreaped for the destructor.
  if (!waitUntil([this] { return outputEnded_; }, timeout)) return {false, -1, 0};
  // Blocks until the child is gone; without WNOHANG reap always has a value or throws. A second
  // waitForExit throws, as no child is left to wait for.
  return reap(0).value();
}

std::optional<ProcessEnd> PtyTerminal::exitWithoutReading(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    // Tried before the deadline is looked at, so even a zero timeout checks once.
    if (auto end = reap(WNOHANG)) return end;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::optional<ProcessEnd> PtyTerminal::reap(int options) {
  int status = 0;
  rusage usage{};
  const pid_t reaped = ::wait4(pid_, &status, options, &usage);
  // wait4 gives 0 only with WNOHANG, while the child still runs.
  if (reaped == 0) return std::nullopt;
  if (reaped != pid_) fail("wait4");
  reaped_ = true;
  const auto seconds = [](timeval t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // No option here asks for stopped children, so a status that is not an exit is a death by
  // signal.
  if (WIFEXITED(status)) return ProcessEnd{true, WEXITSTATUS(status), cpu};
  return ProcessEnd{false, WTERMSIG(status), cpu};
}

pid_t PtyTerminal::pid() const {
  return pid_;
}

namespace {

// The fields of /proc/PID/stat from the state on (field 3), after the
// command name, which ends with the last ')'.
std::vector<std::string> statFieldsOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(file, line);
  if (line.rfind(')') == std::string::npos)
    throw std::runtime_error("unreadable /proc stat of the child");
  // Skips the parenthesis and the space after it: "42 (a b) S 1" leaves "S" and "1". Searching
  // from the right matters because the name itself may hold spaces and parentheses.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  return {std::istream_iterator<std::string>(fields), {}};
}

}  // namespace

double PtyTerminal::runningCpuSeconds() const {
  const std::vector<std::string> field = statFieldsOf(pid_);
  // The list starts at field 3, so field 14 stands at index 11 and field 15 at index 12.
  constexpr std::size_t utime = 14 - 3, stime = 15 - 3;
  if (field.size() <= stime) throw std::runtime_error("unreadable /proc stat of the child");
  const double ticks = std::stod(field[utime]) + std::stod(field[stime]);
  // The figures are in clock ticks: at 100 ticks a second, 30 of them make 0.3 seconds.
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

bool PtyTerminal::waitUntilAsleep(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    // "S" is an interruptible sleep. A child that has ended but is not reaped shows another state,
    // so the wait then runs to its timeout and gives false.
    if (statFieldsOf(pid_).at(0) == "S") return true;
    pump(std::chrono::milliseconds(1));
  }
  return false;
}

const termios& PtyTerminal::settingsAtStart() const {
  return atStart_;
}

// Asks the master, as the parent gave up its slave descriptor after the fork.
termios PtyTerminal::settingsNow() const {
  termios now{};
  if (::tcgetattr(master_, &now) != 0) fail("tcgetattr");
  return now;
}

}  // namespace quorvel::ptytest
