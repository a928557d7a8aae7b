// What one short run costs on the wire, and how fast a key comes back.
//
// The scripted session (output_session.h) with its bytes step by step for
// TERM=xterm-256color without COLORTERM; the other colour modes and the ASCII
// glyph set give their totals. Then the time from a key to its echo on the
// screen, over a few hundred keys, beside the same measure for the pty's own echo.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "model/parameter_set.h"
#include "output_session.h"
#include "pictures/main_screen_grid.h"
#include "pty_terminal.h"

namespace {

namespace session = quorvel::outputSession;
using session::markerAt;
using session::parameterRow;
using session::Setting;
using session::settings;
using session::Step;
using quorvel::ptytest::Launch;
using quorvel::ptytest::PtyTerminal;
using Clock = std::chrono::steady_clock;

constexpr int echoesPerRow = 40;

// Microseconds from sending `key` to `shown` standing at row, column.
double echoMicroseconds(PtyTerminal& terminal, std::string_view key, int row, int column,
                        std::string_view shown) {
  const Clock::time_point start = Clock::now();
  terminal.send(key);
  if (!terminal.waitForText(row, column, shown)) return -1;
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// In each entry: "1" typed 20 times, then Backspace 20 times (each shown as
// the inverse bullet), then ENTER; nine rows.
std::vector<double> programEchoes(const Launch& launch) {
  PtyTerminal terminal(launch);
  std::vector<double> times;
  if (!session::waitForTitle(terminal)) return times;
  terminal.send("\r");
  for (std::size_t row = 0; row < quorvel::parameterTable.size(); ++row) {
    if (!terminal.waitUntil([&] { return markerAt(terminal, parameterRow(row)); })) return {};
    for (int i = 0; i < echoesPerRow; ++i) {
      const bool typing = i < echoesPerRow / 2;
      times.push_back(echoMicroseconds(terminal, typing ? "1" : "\x7f", parameterRow(row),
                                       quorvel::mainGrid::markerColumn + 3 + i,
                                       typing ? "1" : "\u25D8"));
    }
    terminal.send("\r");
  }
  terminal.send("*");
  terminal.waitForExit();
  return times;
}

// The line discipline's own echo, with a child that never reads its input.
std::vector<double> bareEchoes() {
  PtyTerminal terminal({{"/bin/sleep", "600"}, {}, {}, quorvel::ptytest::ChildInput::terminal});
  std::vector<double> times;
  for (std::size_t row = 0; row < quorvel::parameterTable.size(); ++row) {
    for (int i = 0; i < echoesPerRow; ++i) {
      const quorvel::ptytest::CursorAt at = terminal.cursor();
      times.push_back(echoMicroseconds(terminal, "1", at.row, at.column, "1"));
    }
    terminal.send("\r");
    terminal.waitUntil([&] { return terminal.cursor().column == 1; });
  }
  return times;
}

struct Spread {
  double median, p99;
};

Spread spreadOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) {
    return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))];
  };
  return {at(0.5), at(0.99)};
}

bool measured(const std::vector<double>& times) {
  return !times.empty() && std::none_of(times.begin(), times.end(), [](double t) { return t < 0; });
}

int fail(const char* what) {
  std::fprintf(stderr, "output bytes benchmark: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: quorvel_output_bytes_bench <program>");
  const std::string program = argv[1];
  const auto launchOf = [&](const Setting& setting) {
    return session::launchOf(program, setting);
  };

  std::vector<Step> steps = session::steps();
  if (!session::replay(launchOf(settings().front()), steps))
    return fail("the run did not go as scripted");
  std::printf("bytes written, %s:\n", settings().front().name);
  for (const Step& step : steps) std::printf("  %-34s %6zu B\n", step.name.c_str(), step.bytes);
  std::printf("  %-34s %6zu B\n", "whole run", session::total(steps));
  for (std::size_t i = 1; i < settings().size(); ++i) {
    std::vector<Step> other = session::steps();
    if (!session::replay(launchOf(settings()[i]), other)) return fail("the run did not go as scripted");
    std::printf("whole run, %s: %zu B\n", settings()[i].name, session::total(other));
  }

  const std::vector<double> programTimes = programEchoes(launchOf(settings().front()));
  const std::vector<double> bareTimes = bareEchoes();
  if (!measured(programTimes) || !measured(bareTimes)) return fail("an echo did not come");
  const Spread ours = spreadOf(programTimes), floor = spreadOf(bareTimes);
  std::printf("key to echo over %zu keys: median %.0f us, p99 %.0f us\n", programTimes.size(),
              ours.median, ours.p99);
  std::printf("bare pty echo over %zu keys: median %.0f us, p99 %.0f us\n", bareTimes.size(),
              floor.median, floor.p99);
  return 0;
}
