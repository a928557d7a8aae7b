// Types key scripts into the Windows program running under wine on a
// pseudo-terminal, and compares what wine's console shows after every key,
// and what it leaves once the program has ended (a failure report's row
// included), with the cells of the same program on a console with a fake
// display: every cell's character and its 16-colour foreground and
// background. No cell is excused.
//
//   quorvel_wine_screens WINE PROGRAM.exe SCRIPT_FILE
//
// Wine shows the classic path's cells in the terminal's 16 colours, and
// cells of light grey on black in the terminal's default colours. The
// environment passes on PATH, HOME, WINEPREFIX and WINEDEBUG. Exit status 1
// when a screen differed or the program did not end as the script does.
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "key_script_file.h"
#include "pty_terminal.h"
#include "screen_match.h"
#include "script_expectations.h"
#include "wine_environment.h"

namespace quorvel::ptytest {
namespace {

CellColour shownColour(const CellColour& colour, int defaultPc) {
  return colour.kind == CellColour::Kind::standard ? expectedColour(ColourMode::sixteen, defaultPc)
                                                   : colour;
}

std::string describe(const CellColour& colour) {
  std::ostringstream out;
  out << colour;
  return out.str();
}

// The first cell that differs, as text; empty when all agree. A blank shows
// no foreground.
std::string firstMismatch(const PtyTerminal& terminal, const CellGrid& cells) {
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      const Cell want = cells[static_cast<std::size_t>(cellIndex(row, column))];
      const TerminalCell got = terminal.cell(row, column);
      const char32_t character = expectedCharacter(GlyphSet::utf8, want.code);
      const bool blank = character == U' ';
      const bool same = got.character == character &&
                        shownColour(got.background, 0) ==
                            expectedColour(ColourMode::sixteen, (want.attribute >> 4) & 7) &&
                        (blank || shownColour(got.foreground, 7) ==
                                      expectedColour(ColourMode::sixteen, want.attribute & 0x0F));
      if (!same)
        return "row " + std::to_string(row) + ", column " + std::to_string(column) + ": shows '" +
               utf8Of(got.character) + "' in " + describe(got.foreground) + " on " +
               describe(got.background) + ", wanted '" + utf8Of(character) + "' in attribute " +
               std::to_string(want.attribute);
    }
  }
  return {};
}

// Wine's console reads a lone ESC with the bytes that follow it in the same
// read as Alt and the next key, as terminals send Alt: the key after an
// Escape waits until the Escape has been read on its own.
void sendKey(PtyTerminal& terminal, const std::string& bytes) {
  terminal.send(bytes);
  if (bytes == "\x1b") std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// Every cell a blank in the terminal's own colours: nothing drawn yet.
bool showsNothing(const PtyTerminal& terminal) {
  for (int row = 1; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column) {
      const TerminalCell cell = terminal.cell(row, column);
      if (cell.character != U' ' || cell.background.kind != CellColour::Kind::standard)
        return false;
    }
  return true;
}

// What the terminal shows, its rows that are not blank.
void reportRows(const PtyTerminal& terminal) {
  for (int row = 1; row <= screenRows; ++row) {
    const std::string text = terminal.text(row);
    if (text.find_first_not_of(' ') != std::string::npos)
      std::cerr << "  row " << row << ": " << text << "\n";
  }
}

// Those, and whether the program still runs: what a failure needs to be
// understood from a CI log.
void reportScreen(PtyTerminal& terminal) {
  reportRows(terminal);
  const std::optional<ProcessEnd> end = terminal.exitWithoutReading(std::chrono::milliseconds(0));
  if (end)
    std::cerr << "  the program " << *end << "\n";
  else
    std::cerr << "  the program still runs\n";
}

enum class Outcome { same, differed, nothingShown };

// Whether every screen was the same and the run ended as the script's does.
Outcome runScript(const std::string& wine, const std::string& program, const KeyScript& script) {
  PtyTerminal terminal({{wine, program}, wineEnvironment(), {}, ChildInput::terminal});
  for (std::size_t count = 0; count <= script.keys.size(); ++count) {
    if (count > 0) sendKey(terminal, terminalBytes(script.keys[count - 1]));
    const Expected expected = expectedAfter(script.keys, count);
    if (!expected.running) {
      const ProcessEnd end = terminal.waitForExit();
      if (end != exitedWith(0)) {
        std::cerr << script.name << ": the program ended with " << end << "\n";
        return Outcome::differed;
      }
      // The picture it leaves, a failure report's included.
      const std::string mismatch = firstMismatch(terminal, expected.cells);
      if (mismatch.empty()) return Outcome::same;
      std::cerr << script.name << ", at the end: " << mismatch << "\n";
      reportRows(terminal);
      return Outcome::differed;
    }
    if (!terminal.waitUntil([&] { return firstMismatch(terminal, expected.cells).empty(); })) {
      std::cerr << script.name << ", after key " << count << ": "
                << firstMismatch(terminal, expected.cells) << "\n";
      const bool nothing = count == 0 && showsNothing(terminal);
      reportScreen(terminal);
      return nothing ? Outcome::nothingShown : Outcome::differed;
    }
  }
  return Outcome::same;
}

// Wine now and then starts a program that never shows its console's cells
// (once in a CI run, not again in hundreds of starts here); one that shows nothing at
// all is started once more, and says so. Anything it then shows is compared.
bool runScriptUnderWine(const std::string& wine, const std::string& program,
                        const KeyScript& script) {
  Outcome outcome = runScript(wine, program, script);
  if (outcome == Outcome::nothingShown) {
    std::cerr << script.name << ": nothing shown at the start; started once more\n";
    outcome = runScript(wine, program, script);
  }
  return outcome == Outcome::same;
}

}  // namespace
}  // namespace quorvel::ptytest

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quorvel_wine_screens WINE PROGRAM.exe SCRIPT_FILE\n";
    return 2;
  }
  std::ifstream in(argv[3]);
  if (!in) {
    std::cerr << "cannot read " << argv[3] << "\n";
    return 2;
  }
  int failures = 0;
  for (const auto& script : quorvel::ptytest::readKeyScripts(in)) {
    const bool same = quorvel::ptytest::runScriptUnderWine(argv[1], argv[2], script);
    std::cout << script.name << ": " << script.keys.size() << " keys, "
              << (same ? "every screen the same" : "screens differed") << std::endl;
    if (!same) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
