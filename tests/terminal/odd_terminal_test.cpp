// The program where its surroundings misbehave: a terminal description that
// is no file, a terminal that nobody reads or that another process made
// non-blocking. None of it may crash the run, hang it, or leave the terminal
// as the run had it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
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

}  // namespace
}  // namespace quorvel::ptytest
