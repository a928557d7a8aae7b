// The program waiting for a key must use next to no processor time: it runs
// on a pseudo-terminal, waits 10 seconds at the start prompt or in an entry,
// and its user + system time over that wait must stay under 0.05 s.
#include <cstdio>
#include <string>
#include <string_view>

#include "pty_terminal.h"

namespace {

using quorvel::ptytest::PtyTerminal;

constexpr std::chrono::seconds idleWait{10};
constexpr double cpuLimitSeconds = 0.05;

// Brings the program to the key wait of `place`; false if it does not get there.
bool reachKeyWait(PtyTerminal& terminal, std::string_view place) {
  if (!terminal.waitForText(21, 28, "Press ENTER to continue")) return false;
  if (place == "title") return true;
  terminal.send("\r");
  return terminal.waitForText(5, 25, "=> ");
}

int fail(const char* what) {
  std::fprintf(stderr, "idle CPU benchmark: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string_view(argv[2]) != "title" && std::string_view(argv[2]) != "entry"))
    return fail("usage: quorvel_idle_cpu_bench <program> title|entry");
  const std::string_view place = argv[2];
  PtyTerminal terminal({{argv[1]},
                        {"TERM=xterm-256color", "COLORTERM=truecolor", "LC_ALL=C.UTF-8"},
                        {},
                        quorvel::ptytest::ChildInput::terminal});
  if (!reachKeyWait(terminal, place)) return fail("the program did not reach its key wait");

  const double before = terminal.runningCpuSeconds();
  // Nothing is awaited but the time itself; output, if any, is still read.
  terminal.waitUntil([] { return false; }, idleWait);
  const double used = terminal.runningCpuSeconds() - before;

  terminal.send(place == "title" ? "\r*" : "*");
  const quorvel::ptytest::ProcessEnd end = terminal.waitForExit();
  std::printf("idle CPU over %lld s waiting at the %s: %.3f s (limit %.3f s); whole run %.3f s\n",
              static_cast<long long>(idleWait.count()), argv[2], used, cpuLimitSeconds,
              end.cpuSeconds);
  if (!end.exited || end.code != 0) return fail("the program did not end with status 0");
  return used < cpuLimitSeconds ? 0 : fail("over the limit");
}
