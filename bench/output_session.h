#pragma once

// The short run whose bytes on the wire are measured: the title, ENTER, "2"
// and ENTER on the first row, seven more ENTERs, the ENTER of the last row
// that refreshes both columns; replayed key by key on a pseudo-terminal, with
// the bytes the program writes for each step counted.
#include <cstddef>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace quorvel::outputSession {

struct Setting {
  const char* name;
  std::vector<std::string> environment;
};
// The main one first: TERM=xterm-256color without COLORTERM, UTF-8.
const std::vector<Setting>& settings();

struct Step {
  std::string name;
  std::string key;  // empty: the start
  int markerRow;    // where the entry marker stands when the step is done; 0: the title
  std::size_t bytes = 0;
};
std::vector<Step> steps();

// The screen row of a parameter's entry, and whether the entry marker stands there.
int parameterRow(std::size_t index);
bool markerAt(const ptytest::PtyTerminal& terminal, int row);
// Waits until the title's prompt is complete.
bool waitForTitle(ptytest::PtyTerminal& terminal);
// Reads on for a short spell: output that trails a finished picture still
// belongs to it.
void waitQuietSpell(ptytest::PtyTerminal& terminal);

// The program on a pseudo-terminal, set up as `setting` says.
ptytest::Launch launchOf(const std::string& program, const Setting& setting);

// Plays steps [from, to) on a program that has started, each awaited; false
// if the program did not follow.
bool play(ptytest::PtyTerminal& terminal, const std::vector<Step>& steps, std::size_t from,
          std::size_t to);

// The whole run's steps with their bytes; false if the program did not follow.
bool replay(const ptytest::Launch& launch, std::vector<Step>& steps);
std::size_t total(const std::vector<Step>& steps);

}  // namespace quorvel::outputSession
