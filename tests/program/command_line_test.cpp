// The program started from a shell: its arguments, a terminal that cannot
// show the screen, and output recorded to a pipe.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "launches.h"
#include "pictures/screen_texts.h"
#include "pty_terminal.h"
#include "support/piped_run.h"

namespace quorvel::ptytest {
namespace {

using testing::PipedRun;

// The program with standard input from /dev/null and both outputs recorded.
PipedRun runProgram(std::vector<std::string> arguments, std::vector<std::string> environment,
                    const testing::PipedStreams& streams = {}) {
  arguments.insert(arguments.begin(), programUnderTest());
  return testing::runPiped(std::move(arguments), std::move(environment), streams);
}

const std::vector<std::string> plainEnvironment = {"TERM=xterm", "LC_ALL=C.UTF-8"};

TEST(ProgramCommandLine, HelpAndVersionGoToStandardOutput) {
  const PipedRun help = runProgram({"--help"}, plainEnvironment);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Type * at any entry to quit"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
  const PipedRun version = runProgram({"--version"}, plainEnvironment);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quorvel " + std::string(screenText::version) + "\n");
}

// Help that did not reach its reader (a full disk, or no output at all) is no success.
TEST(ProgramCommandLine, HelpOrVersionThatCannotBeWrittenIsAFailure) {
  testing::PipedStreams full, closed;
  full.outputFile = "/dev/full";
  closed.outputClosed = true;
  const std::pair<testing::PipedStreams, std::string> cases[] = {{full, "No space left on device"},
                                                                 {closed, "Bad file descriptor"}};
  for (const auto& [streams, why] : cases)
    for (const char* option : {"--help", "--version"}) {
      const PipedRun run = runProgram({option}, plainEnvironment, streams);
      EXPECT_EQ(run.status, 1) << option;
      EXPECT_EQ(run.err, "quorvel: standard output could not be written: " + why + "\n");
    }
}

TEST(ProgramCommandLine, AnotherArgumentIsAUsageErrorOnStandardError) {
  const PipedRun run = runProgram({"--colour"}, plainEnvironment);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("'--colour'"), std::string::npos) << run.err;
}

// A run recorded to a file works whatever TERM says: the title is drawn and,
// with no keys to come, the run ends at the start prompt.
TEST(ProgramCommandLine, OutputToAFileIsDrawnEvenForADumbTerminal) {
  for (const char* term : {"TERM=dumb", "TERM="}) {
    const PipedRun run = runProgram({}, {term, "LC_ALL=C.UTF-8"});
    EXPECT_EQ(run.status, 0) << term;
    EXPECT_NE(run.out.find("Press ENTER to continue"), std::string::npos) << term;
    EXPECT_EQ(run.err, "") << term;
  }
}

// Started with standard input closed, the program takes it as the end of
// input, as from /dev/null: it ends at the start prompt.
TEST(ProgramCommandLine, ClosedStandardInputIsTheEndOfInput) {
  testing::PipedStreams closedInput;
  closedInput.inputClosed = true;
  const PipedRun run = runProgram({}, plainEnvironment, closedInput);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Press ENTER to continue"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

// On a terminal that cannot show the screen the one line of standard error is
// all the terminal gets: no sequence, no mode changed.
TEST(ProgramCommandLine, ATerminalThatCannotShowTheScreenIsRefused) {
  const std::vector<std::vector<std::string>> environments = {{"TERM=dumb"}, {"TERM="}, {}};
  for (std::vector<std::string> environment : environments) {
    environment.push_back("LC_ALL=C.UTF-8");
    const std::string name = environment.size() > 1 ? environment.front() : "TERM unset";
    PtyTerminal terminal({{programUnderTest()}, environment, {}, ChildInput::terminal});
    EXPECT_EQ(terminal.waitForExit(), exitedWith(1)) << name;
    EXPECT_EQ(terminal.text(1, 1, 25), "quorvel: a terminal with ") << name;
    EXPECT_NE((terminal.text(1) + terminal.text(2)).find("cannot show the screen"),
              std::string::npos)
        << name;
    for (int row = 3; row <= 25; ++row) EXPECT_EQ(terminal.text(row), std::string(80, ' ')) << name;
    EXPECT_TRUE(terminal.cursorVisible()) << name;
    EXPECT_TRUE(terminal.penIsDefault()) << name;
    EXPECT_TRUE(sameSettings(terminal.settingsNow(), terminal.settingsAtStart())) << name;
  }
}

}  // namespace
}  // namespace quorvel::ptytest
