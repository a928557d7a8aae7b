// The program where its surroundings misbehave: a terminal description that
// is no file, a terminal that nobody reads or that another process made
// non-blocking. None of it may crash the run, hang it, or leave the terminal
// as the run had it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "launches.h"
#include "pty_terminal.h"

namespace quorvel::ptytest {
namespace {

// TERM=. names a folder on every system; a FIFO there would block a read for
// ever and /dev/zero would never end. Each is no description: the run starts.
TEST(OddTerminalDescription, RunStartsWhateverStandsWhereTheEntryIsLooked) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("quorvel-odd-terminfo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "q");
  ASSERT_EQ(::mkfifo((root / "q" / "qv-fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", root / "q" / "qv-zero");
  for (const char* term : {".", "qv-fifo", "qv-zero"}) {
    Launch launch = programLaunch();
    for (std::string& variable : launch.environment)
      if (variable.starts_with("TERM=")) variable = "TERM=" + std::string(term);
    launch.environment.push_back("TERMINFO=" + root.string());
    PtyTerminal terminal(launch);
    EXPECT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue")) << term;
    terminal.signal(SIGTERM);
    EXPECT_EQ(terminal.waitForExit(), killedBy(SIGTERM)) << term;
  }
  std::filesystem::remove_all(root);
}

struct StalledEnd {
  std::string name;
  int signal;
  std::string keyAfter;  // typed after the signal ("" for none)
  ProcessEnd end;
};
void PrintTo(const StalledEnd& ending, std::ostream* out) {
  *out << ending.name;
}

class StalledTerminalTest : public ::testing::TestWithParam<StalledEnd> {};

// A terminal that nobody reads holds up no end: the modes come back at once,
// the restore bytes that find no room are given up, and the run ends.
TEST_P(StalledTerminalTest, EndsWithTheModesAsFound) {
  const StalledEnd& ending = GetParam();
  PtyTerminal terminal(programLaunch());
  ASSERT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue"));
  terminal.stallOutput();
  terminal.signal(ending.signal);
  if (!ending.keyAfter.empty()) terminal.send(ending.keyAfter);
  const std::optional<ProcessEnd> end = terminal.exitWithoutReading();
  ASSERT_TRUE(end.has_value()) << "the run did not end on a stalled terminal";
  EXPECT_EQ(*end, ending.end);
  EXPECT_TRUE(sameSettings(terminal.settingsNow(), terminal.settingsAtStart()));
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, StalledTerminalTest,
                         ::testing::Values(StalledEnd{"Terminate", SIGTERM, "", killedBy(SIGTERM)},
                                           StalledEnd{"HangUp", SIGHUP, "", killedBy(SIGHUP)},
                                           StalledEnd{"BreakThenAKey", SIGINT, "x", exitedWith(0)}),
                         [](const auto& test) { return test.param.name; });

// With the terminal non-blocking and full when the signal comes, the restore
// waits a little for room instead of being lost to the first EAGAIN.
TEST(NonBlockingTerminal, SignalStillGivesTheCursorAndColoursBack) {
  Launch launch = programLaunch();
  launch.nonBlocking = true;
  PtyTerminal terminal(launch);
  ASSERT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue"));
  terminal.stallOutput();
  terminal.signal(SIGTERM);
  // Long enough for the handler to meet the full terminal, well within its wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(terminal.waitForExit(), killedBy(SIGTERM));
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_TRUE(terminal.penIsDefault());
  EXPECT_TRUE(sameSettings(terminal.settingsNow(), terminal.settingsAtStart()));
}

}  // namespace
}  // namespace quorvel::ptytest
