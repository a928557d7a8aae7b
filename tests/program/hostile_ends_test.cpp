// Ends that a careless start brings: a run in a background process group
// ended by a signal, and a notebook that meets the file-size limit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "launches.h"
#include "main_screen_values.h"
#include "pty_terminal.h"

namespace quorvel::ptytest {
namespace {

namespace fs = std::filesystem;

// `timeout` runs the program in a process group of its own, in the
// terminal's background, and sends SIGTERM (and SIGCONT) after half a
// second; the shell it runs under keeps that group from being orphaned, as
// a login shell does. The restore must not be stopped by SIGTTOU.
TEST(HostileEnd, ABackgroundRunEndsByItsSignalWithTheTerminalAsFound) {
  Launch launch = programLaunch();
  launch.arguments = {"/bin/sh", "-c", "timeout -s TERM 0.5 \"$0\"; exit $?", programUnderTest()};
  PtyTerminal terminal(launch);
  constexpr int timedOut = 124;
  EXPECT_EQ(terminal.waitForExit(std::chrono::seconds(5)), exitedWith(timedOut));
  EXPECT_TRUE(sameSettings(terminal.settingsNow(), terminal.settingsAtStart()));
}

// Keys piped in and a limit of one block: the notebook's write past it fails
// as on a full disk, and the run says so at its end, with the terminal given back.
// The keys: the title's, five passes, then all but the last row of a sixth.
TEST(HostileEnd, TheFileSizeLimitLosesARowAsAFullDiskDoes) {
  const std::string keys(1 + 5 * rowsOfAPass + (rowsOfAPass - 1), '\r');
  const fs::path file = fs::temp_directory_path() / ("quorvel-limit-" + std::to_string(::getpid()));
  fs::remove(file);
  Launch launch = programLaunch();
  launch.arguments = {
      "/bin/sh",          "-c",          "ulimit -f 1; printf %s \"$2\" | \"$0\" --notebook \"$1\"",
      programUnderTest(), file.string(), keys};
  PtyTerminal terminal(launch);
  EXPECT_EQ(terminal.waitForExit(), exitedWith(1));
  std::string shown;
  for (int row = 1; row <= screenRows; ++row) shown += terminal.text(row);
  EXPECT_NE(shown.find("quorvel: the notebook '" + file.string() + "' lost a row: File too large"),
            std::string::npos)
      << shown;
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_TRUE(sameSettings(terminal.settingsNow(), terminal.settingsAtStart()));
  EXPECT_EQ(fs::file_size(file), 512u);
  fs::remove(file);
}

}  // namespace
}  // namespace quorvel::ptytest
