// The Windows layer's pure rules: colours, the rectangle written, the output
// path and the console modes of the run.
#include <gtest/gtest.h>

#include <cstdio>

#include "console/size_notice.h"
#include "platform/ansi/colour_sgr.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_choice.h"
#include "support/ansi_strings.h"

namespace quorvel::windows {
namespace {

using quorvel::testing::colourSgr;

// The colour table holds the PC palette that the escape encoding sends as
// 24-bit colours: the two places agree colour by colour.
TEST(WindowsConsoleCells, ColourTableIsTheEscapeEncodingsPalette) {
  for (int pc = 0; pc < 16; ++pc) {
    const std::uint32_t entry = pcColourTable[static_cast<std::size_t>(pc)];
    char expected[32];
    std::snprintf(expected, sizeof expected, "38;2;%u;%u;%u;", entry & 0xFF, (entry >> 8) & 0xFF,
                  (entry >> 16) & 0xFF);
    const std::string sgr = colourSgr(ColourMode::trueColour, static_cast<std::uint8_t>(pc));
    EXPECT_NE(sgr.find(expected), std::string::npos) << pc << ": " << sgr;
  }
}

TEST(WindowsConsoleCells, AttributesKeepBothColoursAndDropTheBlink) {
  EXPECT_EQ(consoleAttribute(0x1E), 0x1E);  // yellow on blue
  EXPECT_EQ(consoleAttribute(0x7F), 0x7F);
  // Blinking: shown steadily, the background not brightened.
  EXPECT_EQ(consoleAttribute(0x9E), 0x1E);
  EXPECT_EQ(consoleCharacter(196), u'\u2500');
  EXPECT_EQ(consoleCharacter(0), u' ');
}

TEST(WindowsConsoleCells, RectangleHoldsEveryChangedCellAndNoMore) {
  CellMask changed;
  EXPECT_EQ(changedRectangle(changed), std::nullopt);
  changed.set(static_cast<std::size_t>(cellIndex(3, 40)));
  EXPECT_EQ(changedRectangle(changed), (CellRectangle{2, 39, 2, 39}));
  changed.set(static_cast<std::size_t>(cellIndex(10, 5)));
  changed.set(static_cast<std::size_t>(cellIndex(7, 80)));
  EXPECT_EQ(changedRectangle(changed), (CellRectangle{2, 4, 9, 79}));
  changed.set();
  EXPECT_EQ(changedRectangle(changed), (CellRectangle{0, 0, 24, 79}));
}

TEST(WindowsConsoleChoice, EscapesOnlyWhereTakenAndNeverUnderWine) {
  const struct {
    ConsoleFacts facts;
    OutputPath path;
  } cases[] = {
      {{true, false, true}, OutputPath::virtualTerminal},  // Windows 10 1809 on, Windows Terminal
      {{true, false, false}, OutputPath::classic},         // an older console
      {{true, true, true}, OutputPath::classic},           // wine takes the mode, shows the text
      {{false, false, false}, OutputPath::file},           // a file or a pipe
      {{false, true, false}, OutputPath::file},            // the same under wine
  };
  for (const auto& [facts, path] : cases)
    EXPECT_EQ(chooseOutputPath(facts), path)
        << facts.outputIsConsole << facts.underWine << facts.takesEscapes;
}

TEST(WindowsConsoleChoice, RunModesTakeKeysOneByOneWithCtrlCAsAKey) {
  using namespace consoleMode;
  // The classic console's default input mode, with QuickEdit and insert mode.
  const std::uint32_t found =
      processedInput | lineInput | echoInput | mouseInput | quickEdit | extendedFlags | 0x0020;
  const std::uint32_t run = runInputMode(found);
  EXPECT_EQ(run & (processedInput | lineInput | echoInput | mouseInput | quickEdit), 0u);
  EXPECT_EQ(run & (windowInput | extendedFlags), windowInput | extendedFlags);
  EXPECT_EQ(runInputMode(virtualTerminalInput) & virtualTerminalInput, 0u);
  const std::uint32_t output = escapeOutputMode(0x0003);  // processed output, wrap at the end
  EXPECT_EQ(output, 0x0003u | virtualTerminalProcessing | disableNewlineAutoReturn);
}

TEST(WindowsConsoleChoice, SizeNoticeSaysWhatIsNeededAndWhatThereIs) {
  const std::vector<std::string> lines = sizeNoticeLines(24, 80);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "80x25 needed, this window is 80x24.");
  EXPECT_EQ(lines[3], "* ends the program.");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 40u);
}

}  // namespace
}  // namespace quorvel::windows
