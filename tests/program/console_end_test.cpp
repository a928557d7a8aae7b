// Every way a run ends gives the terminal back as it was found; keys arrive
// as one key text each, whatever the terminal sends for them.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <utility>
#include <vector>

#include "launches.h"
#include "pty_terminal.h"

namespace quorvel::ptytest {
namespace {

struct Ending {
  std::string name;
  ChildInput input;
  int signal;  // 0: `*` typed, or the end of input
  ProcessEnd end;
};
void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

class ConsoleEndTest : public ::testing::TestWithParam<Ending> {};

TEST_P(ConsoleEndTest, TerminalIsGivenBackAsFound) {
  const Ending& ending = GetParam();
  PtyTerminal terminal(driverLaunch("wrap", trueColourSetting(), ending.input));
  ASSERT_TRUE(terminal.waitForText(24, 1, "scrolls at the bottom"));
  EXPECT_FALSE(terminal.cursorVisible());
  // Raw keys while the run lasts, so that giving the modes back can be seen.
  EXPECT_EQ(sameSettings(terminal.settingsNow(), terminal.settingsAtStart()),
            ending.input == ChildInput::devNull);

  // A signal in the middle of a write may find it cut inside a sequence.
  ASSERT_TRUE(terminal.waitUntilAsleep());
  if (ending.signal != 0) terminal.signal(ending.signal);
  if (ending.signal == 0 && ending.input == ChildInput::terminal) terminal.send("*");
  EXPECT_EQ(terminal.waitForExit(), ending.end);
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_TRUE(terminal.penIsDefault());
  EXPECT_TRUE(sameSettings(terminal.settingsNow(), terminal.settingsAtStart()));
  // Nothing was cut: a CAN would only be drawn, by konsole and zutty among others.
  EXPECT_EQ(terminal.cancels(), 0u);
  // The last picture stays where it was: nothing scrolled it away.
  EXPECT_EQ(terminal.text(24, 1, 21), "scrolls at the bottom");
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, ConsoleEndTest,
                         ::testing::Values(Ending{"Quit", ChildInput::terminal, 0, exitedWith(0)},
                                           Ending{"EndOfInput", ChildInput::devNull, 0,
                                                  exitedWith(0)}),
                         [](const auto& test) { return test.param.name; });

// Every signal whose default action ends the process and that can be caught
// (SIGINT is the break request): the process still dies by it.
std::vector<Ending> endingSignals() {
  const std::vector<std::pair<std::string, int>> named = {
      {"TERM", SIGTERM}, {"HUP", SIGHUP},       {"QUIT", SIGQUIT}, {"PIPE", SIGPIPE},
      {"SEGV", SIGSEGV}, {"BUS", SIGBUS},       {"FPE", SIGFPE},   {"ILL", SIGILL},
      {"ABRT", SIGABRT}, {"USR1", SIGUSR1},     {"USR2", SIGUSR2}, {"ALRM", SIGALRM},
      {"TRAP", SIGTRAP}, {"VTALRM", SIGVTALRM}, {"PROF", SIGPROF}, {"XCPU", SIGXCPU},
      {"XFSZ", SIGXFSZ}, {"SYS", SIGSYS},
#ifdef __linux__
      {"PWR", SIGPWR},   {"STKFLT", SIGSTKFLT}, {"IO", SIGIO},
#endif
  };
  std::vector<Ending> endings;
  for (const auto& [name, signal] : named)
    endings.push_back({name, ChildInput::terminal, signal, killedBy(signal)});
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    endings.push_back({"RTMIN" + std::to_string(signal - SIGRTMIN), ChildInput::terminal, signal,
                       killedBy(signal)});
  return endings;
}

INSTANTIATE_TEST_SUITE_P(EveryEndingSignal, ConsoleEndTest, ::testing::ValuesIn(endingSignals()),
                         [](const auto& test) { return test.param.name; });

// A break shows nothing until the next key, which is dropped; the screen
// keeps its picture and the run ends normally.
TEST(ConsoleBreak, EndsAtTheNextKeyWhichIsNotDelivered) {
  PtyTerminal terminal(driverLaunch("keys"));
  ASSERT_TRUE(waitForTakeOver(terminal));
  terminal.send("7");
  ASSERT_TRUE(terminal.waitForText(1, 1, "key 1: 55"));
  terminal.signal(SIGINT);
  terminal.send("8");
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
  EXPECT_EQ(terminal.text(1, 1, 9), "key 1: 55");
  EXPECT_EQ(terminal.text(2), std::string(80, ' '));
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_TRUE(sameSettings(terminal.settingsNow(), terminal.settingsAtStart()));
}

struct KeyBytes {
  std::string sent;
  std::string echo;  // the codes of the one key text
};

// Several keys in one read, each a single key text; the echo lines run down from row 1.
TEST(ConsoleKeys, EachKeyIsOneKeyText) {
  const std::vector<KeyBytes> keys = {
      {"\x1bOP", "0 59"},   {"\x1b[A", "0 72"},  {"\x1bOA", "0 72"}, {"\x7f", "8"},
      {"\x08", "8"},        {"\r", "13"},        {"\x03", "3"},      {"\x1b[99z", "0 0"},
      {"\x1b[15~", "0 63"}, {"\xc3\xa9", "130"}, {"a", "97"},
  };
  PtyTerminal terminal(driverLaunch("keys"));
  ASSERT_TRUE(waitForTakeOver(terminal));
  std::string all;
  for (const KeyBytes& key : keys) all += key.sent;
  terminal.send(all);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const std::string line = "key " + std::to_string(row) + ": " + keys[i].echo;
    EXPECT_TRUE(terminal.waitForText(row, 1, line + " "))
        << "sent as " << ::testing::PrintToString(keys[i].sent) << ", shown " << terminal.text(row);
  }
  // A lone ESC is a key of its own once no sequence follows it.
  terminal.send("\x1b");
  const int next = static_cast<int>(keys.size()) + 1;
  EXPECT_TRUE(terminal.waitForText(next, 1, "key " + std::to_string(next) + ": 27 "));
  EXPECT_EQ(terminal.text(next + 1), std::string(80, ' '));
  terminal.send("*");
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
}

}  // namespace
}  // namespace quorvel::ptytest
