// The harness itself, against simple programs whose output is known.
#include "pty_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace quorvel::ptytest {
namespace {

// The child gets only these two variables, so the tester's own environment cannot alter the
// result. The empty braces leave the window at its default size.
Launch shell(const std::string& script) {
  return {{"/bin/sh", "-c", script},
          {"PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8"},
          {},
          ChildInput::terminal};
}

TEST(PtyTerminal, ReadsCharactersColoursAndCursorBack) {
  // The doubled backslashes leave the escapes for printf to decode. Its octal 342 224 200 is the
  // UTF-8 form of U+2500.
  PtyTerminal terminal({{"/usr/bin/printf",
                         "\\033[?25l\\033[3;5H\\033[0;31;44mX"
                         "\\033[0;38;2;170;85;0;48;5;17m\\342\\224\\200\\033[0;91mq"},
                        {"LC_ALL=C.UTF-8"},
                        {},
                        ChildInput::terminal});
  // Reads to the end of the output, so the screen is final before any cell is checked.
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
  const TerminalCell red = terminal.cell(3, 5);
  EXPECT_EQ(red.character, U'X');
  EXPECT_EQ(red.foreground, CellColour::indexed(1));
  EXPECT_EQ(red.background, CellColour::indexed(4));
  const TerminalCell line = terminal.cell(3, 6);
  EXPECT_EQ(line.character, U'\u2500');
  EXPECT_EQ(line.foreground, CellColour::rgb(170, 85, 0));
  EXPECT_EQ(line.background, CellColour::indexed(17));
  // SGR 91 is bright red, index 8 + 1. The 0 before it cleared the background, hence the default
  // colour in the next check.
  EXPECT_EQ(terminal.cell(3, 7).foreground, CellColour::indexed(9));
  EXPECT_EQ(terminal.cell(3, 7).background, CellColour{});
  EXPECT_EQ(terminal.text(3, 4, 4), " X\u2500q");
  EXPECT_FALSE(terminal.cursorVisible());
  // Three characters written from column 5 leave the cursor at column 8.
  EXPECT_EQ(terminal.cursor(), (CursorAt{3, 8}));
  EXPECT_FALSE(terminal.penIsDefault());
}

// The master's settings are the pty's: what the child sets is read there.
TEST(PtyTerminal, SettingsReadOnTheMasterFollowTheChild) {
  // "ready" comes after stty, so seeing it proves the settings are in force, and read holds the
  // child there while they are compared.
  PtyTerminal terminal(shell("stty -echo -icanon; printf ready; read line; stty sane; exit 3"));
  ASSERT_TRUE(terminal.waitForText(1, 1, "ready"));
  const termios changed = terminal.settingsNow();
  EXPECT_NE(terminal.settingsAtStart().c_lflag & ECHO, 0u);
  EXPECT_NE(terminal.settingsAtStart().c_lflag & ICANON, 0u);
  EXPECT_EQ(changed.c_lflag & (ECHO | ICANON), 0u);
  EXPECT_FALSE(sameSettings(changed, terminal.settingsAtStart()));
  terminal.send("\n");
  EXPECT_EQ(terminal.waitForExit(), exitedWith(3));
}

TEST(PtyTerminal, TellsASignalDeathAndTheWindowSize) {
  // The exec gives sleep the shell's process number, so the signal later hits sleep itself.
  PtyTerminal terminal(shell("stty size; read line; stty size; printf ready; exec sleep 60"));
  ASSERT_TRUE(terminal.waitForText(1, 1, "25 80"));
  // Must come before the newline, which releases the child to ask for the size again.
  terminal.resize({20, 60});
  terminal.send("\n");
  // Row 3, because the terminal echoes the sent newline on row 2.
  ASSERT_TRUE(terminal.waitForText(3, 1, "20 60"));
  ASSERT_TRUE(terminal.waitForText(4, 1, "ready"));
  terminal.signal(SIGTERM);
  EXPECT_EQ(terminal.waitForExit(), killedBy(SIGTERM));
}

// The running figure from /proc and the final one from wait4 both see the work done.
TEST(PtyTerminal, MeasuresTheChildsProcessorTime) {
  PtyTerminal terminal(
      shell("i=0; while [ $i -lt 300000 ]; do i=$((i+1)); done; printf done; exec sleep 60"));
  ASSERT_TRUE(terminal.waitForText(1, 1, "done"));
  const double running = terminal.runningCpuSeconds();
  EXPECT_GT(running, 0.05);
  terminal.signal(SIGKILL);
  const ProcessEnd end = terminal.waitForExit();
  EXPECT_EQ(end, killedBy(SIGKILL));
  // The /proc figure comes in whole clock ticks, so the final one is allowed to be slightly lower.
  EXPECT_GE(end.cpuSeconds, running - 0.02);
}

}  // namespace
}  // namespace quorvel::ptytest
