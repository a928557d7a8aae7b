#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>

#include "platform/terminal/terminal_state.h"

namespace quorvel {
namespace {

// In the dying child: the terminal as input, a pipe with no reader as output.
void writeWithNoReader(int terminal) {
  std::array<int, 2> output{};
  if (::pipe(output.data()) != 0) std::_Exit(1);
  ::close(output[0]);
  ::dup2(terminal, STDIN_FILENO);
  ::dup2(output[1], STDOUT_FILENO);
  terminalState::takeOver(STDIN_FILENO, STDOUT_FILENO);
  [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, "x", 1);
  std::_Exit(0);
}

// Keys from a terminal, output into a pipe whose reader has gone (the program
// piped into a pager that was quit): the write that finds no reader ends the
// run, and the terminal must still be given back.
TEST(TerminalSignalDeathTest, OutputWithNoReaderEndsTheRunAndGivesTheTerminalBack) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  termios found{};
  ASSERT_EQ(::tcgetattr(terminal, &found), 0);

  EXPECT_EXIT(writeWithNoReader(terminal), ::testing::KilledBySignal(SIGPIPE), "");

  termios after{};
  ASSERT_EQ(::tcgetattr(terminal, &after), 0);
  EXPECT_EQ(after.c_lflag, found.c_lflag);
  EXPECT_EQ(after.c_iflag, found.c_iflag);
  ::close(terminal);
  ::close(master);
}

}  // namespace
}  // namespace quorvel
