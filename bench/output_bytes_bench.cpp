// What one short run costs on the wire, and how fast a key comes back.
//
// The program runs on a pseudo-terminal; a fixed run (the title, ENTER, "2"
// and ENTER on the first row, seven more ENTERs, the ENTER of the last row that
// refreshes both columns) is replayed key by key, and the bytes the program
// writes for each step are counted. The main table is for TERM=xterm-256color
// without COLORTERM; the other colour modes and the ASCII glyph set give their
// totals. Then the time from a key to its echo on the screen, over a few
// hundred keys, beside the same measure for the pty's own echo.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "entry/entry_texts.h"
#include "model/parameter_set.h"
#include "pictures/main_screen_grid.h"
#include "pictures/screen_texts.h"
#include "pty_terminal.h"

namespace {

using quorvel::ptytest::Launch;
using quorvel::ptytest::PtyTerminal;
using Clock = std::chrono::steady_clock;

// Output that trails a finished picture still counts for its step.
constexpr std::chrono::milliseconds quietSpell{30};
constexpr int promptRow = 21, promptColumn = 28;
constexpr int echoesPerRow = 40;

struct Setting {
  const char* name;
  std::vector<std::string> environment;
};

const std::vector<Setting>& settings() {
  static const std::vector<Setting> all = {
      {"256 colours, UTF-8", {"TERM=xterm-256color", "LC_ALL=C.UTF-8"}},
      {"24-bit colours, UTF-8", {"TERM=xterm-256color", "COLORTERM=truecolor", "LC_ALL=C.UTF-8"}},
      {"16 colours, UTF-8", {"TERM=xterm", "LC_ALL=C.UTF-8"}},
      {"256 colours, ASCII", {"TERM=xterm-256color", "LC_ALL=C"}},
  };
  return all;
}

int parameterRow(std::size_t index) {
  return quorvel::parameterTable[index].screenRow;
}

bool markerAt(const PtyTerminal& terminal, int row) {
  const std::string_view marker = quorvel::entryText::marker;
  return terminal.text(row, quorvel::mainGrid::markerColumn, static_cast<int>(marker.size())) ==
         marker;
}

struct Step {
  std::string name;
  std::string key;  // empty: the start
  int markerRow;    // where the entry marker stands when the step is done; 0: the title
  std::size_t bytes = 0;
};

std::vector<Step> runSteps() {
  std::vector<Step> steps = {{"start to complete title", "", 0},
                             {"title to main screen with values", "\r", parameterRow(0)},
                             {"echo of \"2\"", "2", parameterRow(0)}};
  for (std::size_t row = 1; row < quorvel::parameterTable.size(); ++row)
    steps.push_back({"ENTER to row " + std::to_string(row + 1), "\r", parameterRow(row)});
  steps.push_back({"refresh after the pass", "\r", parameterRow(0)});
  return steps;
}

bool stepDone(PtyTerminal& terminal, const Step& step, std::size_t index) {
  if (step.markerRow == 0)
    return terminal.waitForText(promptRow, promptColumn, quorvel::screenText::startPrompt);
  if (step.key == "2")
    return terminal.waitForText(step.markerRow, quorvel::mainGrid::markerColumn + 3, "2");
  const int lastRow = parameterRow(quorvel::parameterTable.size() - 1);
  const bool refresh = index + 1 == runSteps().size();
  return terminal.waitUntil([&] {
    return markerAt(terminal, step.markerRow) && (!refresh || !markerAt(terminal, lastRow));
  });
}

// The whole run's steps with their bytes; false if the program did not follow.
bool replay(const Launch& launch, std::vector<Step>& steps) {
  PtyTerminal terminal(launch);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::size_t before = terminal.bytesRead();
    if (!steps[i].key.empty()) terminal.send(steps[i].key);
    if (!stepDone(terminal, steps[i], i)) return false;
    terminal.waitUntil([] { return false; }, quietSpell);
    steps[i].bytes = terminal.bytesRead() - before;
  }
  terminal.send("*");
  return terminal.waitForExit().exited;
}

std::size_t total(const std::vector<Step>& steps) {
  std::size_t sum = 0;
  for (const Step& step : steps) sum += step.bytes;
  return sum;
}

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
  if (!terminal.waitForText(promptRow, promptColumn, quorvel::screenText::startPrompt))
    return times;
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
    return Launch{{program}, setting.environment, {}, quorvel::ptytest::ChildInput::terminal};
  };

  std::vector<Step> steps = runSteps();
  if (!replay(launchOf(settings().front()), steps)) return fail("the run did not go as scripted");
  std::printf("bytes written, %s:\n", settings().front().name);
  for (const Step& step : steps) std::printf("  %-34s %6zu B\n", step.name.c_str(), step.bytes);
  std::printf("  %-34s %6zu B\n", "whole run", total(steps));
  for (std::size_t i = 1; i < settings().size(); ++i) {
    std::vector<Step> other = runSteps();
    if (!replay(launchOf(settings()[i]), other)) return fail("the run did not go as scripted");
    std::printf("whole run, %s: %zu B\n", settings()[i].name, total(other));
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
