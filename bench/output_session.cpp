/*
 * Scripts one fixed run of the program and drives it over a pseudo-terminal, judging from the text
 * on the screen when a step is done. The step list gives the keys and the row where the marker
 * must end up; each key is sent only after the step before it has shown its result. One player
 * works on a terminal the caller owns and can go on from a later step, while the other starts its
 * own run, fills in the byte counts and ends the program.
 */
#include "output_session.h"

#include <chrono>
#include <string_view>

#include "entry/entry_texts.h"
#include "model/parameter_set.h"
#include "pictures/main_screen_grid.h"
#include "pictures/screen_texts.h"

namespace quorvel::outputSession {

namespace {

using ptytest::PtyTerminal;

constexpr int promptRow = 21, promptColumn = 28;

bool stepDone(PtyTerminal& terminal, const Step& step, bool last) {
  if (step.markerRow == 0) return waitForTitle(terminal);
  // The marker already stands in this row from the step before, so waiting for it would succeed at
  // once; the echoed digit is awaited instead.
  if (step.key == "2") return terminal.waitForText(step.markerRow, mainGrid::markerColumn + 3, "2");
  const int lastRow = parameterRow(parameterTable.size() - 1);
  return terminal.waitUntil([&] {
    // The last step also waits for the marker to leave the last row, so a half-drawn move does not
    // count as done.
    return markerAt(terminal, step.markerRow) && (!last || !markerAt(terminal, lastRow));
  });
}

}  // namespace

const std::vector<Setting>& settings() {
  // The mode is given, so that the pictures' bytes are counted, not the
  // questions the program asks a terminal whose mode nothing gives.
  static const std::vector<Setting> all = {
      {"256 colours, UTF-8", {"TERM=xterm-256color", "QUORVEL_COLORS=256", "LC_ALL=C.UTF-8"}},
      {"24-bit colours, UTF-8", {"TERM=xterm-256color", "COLORTERM=truecolor", "LC_ALL=C.UTF-8"}},
      {"16 colours, UTF-8", {"TERM=xterm", "QUORVEL_COLORS=16", "LC_ALL=C.UTF-8"}},
      {"256 colours, ASCII", {"TERM=xterm-256color", "QUORVEL_COLORS=256", "LC_ALL=C"}},
  };
  return all;
}

std::vector<Step> steps() {
  std::vector<Step> all = {{"start to complete title", "", 0},
                           {"title to main screen with values", "\r", parameterRow(0)},
                           {"echo of \"2\"", "2", parameterRow(0)}};
  // Nine parameters give eight steps here, rows 2 to 9, and twelve in all. The key cost benchmark
  // relies on the order: index 1 is the title's ENTER, the last index the refresh.
  for (std::size_t row = 1; row < parameterTable.size(); ++row)
    all.push_back({"ENTER to row " + std::to_string(row + 1), "\r", parameterRow(row)});
  all.push_back({"refresh after the pass", "\r", parameterRow(0)});
  return all;
}

int parameterRow(std::size_t index) {
  return parameterTable[index].screenRow;
}

bool markerAt(const PtyTerminal& terminal, int row) {
  const std::string_view marker = entryText::marker;
  return terminal.text(row, mainGrid::markerColumn, static_cast<int>(marker.size())) == marker;
}

bool waitForTitle(PtyTerminal& terminal) {
  return terminal.waitForText(promptRow, promptColumn, screenText::startPrompt);
}

void waitQuietSpell(PtyTerminal& terminal) {
  constexpr std::chrono::milliseconds quietSpell{30};
  // The condition never holds, so the wait lasts the full 30 ms.
  terminal.waitUntil([] { return false; }, quietSpell);
}

ptytest::Launch launchOf(const std::string& program, const Setting& setting) {
  return {{program}, setting.environment, {}, ptytest::ChildInput::terminal};
}

bool play(PtyTerminal& terminal, const std::vector<Step>& steps, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (!steps[i].key.empty()) terminal.send(steps[i].key);
    // Compared with the whole script, not with `to`, so a partial play does not apply the last
    // step's extra condition.
    if (!stepDone(terminal, steps[i], i + 1 == steps.size())) return false;
  }
  return true;
}

bool replay(const ptytest::Launch& launch, std::vector<Step>& steps) {
  PtyTerminal terminal(launch);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Read before the key is sent, so the step's count covers its whole answer and the quiet spell
    // after it.
    const std::size_t before = terminal.bytesRead();
    if (!steps[i].key.empty()) terminal.send(steps[i].key);
    if (!stepDone(terminal, steps[i], i + 1 == steps.size())) return false;
    waitQuietSpell(terminal);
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

}  // namespace quorvel::outputSession
