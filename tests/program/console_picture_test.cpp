// The console's cells, drawn through the real terminal layer, read back from
// an emulated terminal: characters, colours and blink in every colour mode.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "console_scenarios.h"
#include "in_process_runs.h"
#include "launches.h"
#include "pty_terminal.h"
#include "screen_match.h"

namespace quorvel::ptytest {
namespace {

class ConsolePictureTest
    : public ::testing::TestWithParam<std::tuple<ConsoleScenario, ColourSetting>> {};

TEST_P(ConsolePictureTest, TerminalShowsTheConsoleCellsAndGetsThemBack) {
  const ConsoleScenario& scenario = std::get<0>(GetParam());
  const ColourSetting& setting = std::get<1>(GetParam());
  const ConsolePicture expected = scenarioInProcess(scenario);
  PtyTerminal terminal(driverLaunch(scenario.name, setting));
  const auto matches = [&] { return mismatches(terminal, expected.cells, setting.mode).empty(); };

  ASSERT_TRUE(terminal.waitUntil(matches)) << mismatches(terminal, expected.cells, setting.mode);
  if (scenario.name != "error") {
    EXPECT_FALSE(terminal.cursorVisible());
    terminal.send("*");
  }
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
  EXPECT_EQ(mismatches(terminal, expected.cells, setting.mode), "");
  // The picture stays; the shell's prompt goes to row 25, below it.
  EXPECT_EQ(terminal.cursor(), (CursorAt{25, 1}));
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_TRUE(terminal.penIsDefault());
  EXPECT_EQ(terminal.bells(), expected.tones);
  EXPECT_TRUE(sameSettings(terminal.settingsNow(), terminal.settingsAtStart()));
}

INSTANTIATE_TEST_SUITE_P(EveryScenarioAndColourMode, ConsolePictureTest,
                         ::testing::Combine(::testing::ValuesIn(consoleScenarios()),
                                            ::testing::ValuesIn(colourSettings())),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_" +
                                  std::string(std::get<1>(test.param).name);
                         });

// Too small a window shows a notice of the size it has instead of the
// picture, told again at each resize; the full size brings the picture back.
TEST(ConsoleWindow, SmallWindowShowsTheNoticeAndFullSizeRepaints) {
  const ConsolePicture expected = scenarioInProcess(*findScenario("colours"));
  PtyTerminal terminal(driverLaunch("colours"));
  const auto matches = [&] {
    return mismatches(terminal, expected.cells, trueColourSetting().mode).empty();
  };
  ASSERT_TRUE(terminal.waitUntil(matches));

  terminal.resize({20, 60});
  EXPECT_TRUE(terminal.waitForText(1, 1, "80x25 needed, this window is 60x20."))
      << terminal.text(1);
  EXPECT_EQ(terminal.text(5), std::string(60, ' '));
  terminal.resize({24, 80});
  EXPECT_TRUE(terminal.waitForText(1, 1, "80x25 needed, this window is 80x24."))
      << terminal.text(1);
  EXPECT_EQ(terminal.text(5), std::string(80, ' '));

  terminal.resize({25, 80});
  EXPECT_TRUE(terminal.waitUntil(matches))
      << mismatches(terminal, expected.cells, trueColourSetting().mode);
  EXPECT_FALSE(terminal.cursorVisible());
  terminal.send("*");
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
}

}  // namespace
}  // namespace quorvel::ptytest
