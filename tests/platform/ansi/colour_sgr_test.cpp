/*
 * Checks the escape sequences that turn a PC attribute byte into terminal colours, in
 * sixteen-colour, fixed 256-colour and true-colour modes. A full sequence starts with a reset and
 * sets everything, while a change sequence names only what differs between two attributes. The
 * last test ties the size functions to the strings actually appended, for all attributes and
 * pairs.
 */
#include "platform/ansi/colour_sgr.h"

#include <gtest/gtest.h>

#include "support/ansi_strings.h"

namespace quorvel {
namespace {

using testing::colourChangeSgr;
using testing::colourSgr;

// PC colours count blue as 1 and red as 4, SGR the other way round. 0x1B has background 1, blue,
// hence 44, and foreground 11, bright cyan, hence 96.
TEST(ColourSgr, SixteenColoursFollowTheSgrOrderWithBrightForegrounds) {
  EXPECT_EQ(colourSgr(ColourMode::sixteen, 0x07), "\x1b[0;37;40m");
  EXPECT_EQ(colourSgr(ColourMode::sixteen, 0x1B), "\x1b[0;96;44m");  // light cyan on blue
  EXPECT_EQ(colourSgr(ColourMode::sixteen, 0x5F), "\x1b[0;97;45m");  // white on magenta
  EXPECT_EQ(colourSgr(ColourMode::sixteen, 0x4E), "\x1b[0;93;41m");  // yellow on red
  EXPECT_EQ(colourSgr(ColourMode::sixteen, 0x36), "\x1b[0;33;46m");  // brown on cyan
  EXPECT_EQ(colourSgr(ColourMode::sixteen, 0x28), "\x1b[0;90;42m");  // dark grey on green
}

// The top bit of the attribute is blink and not a bright background: 0x94 is red on blue with 5
// added.
TEST(ColourSgr, BlinkAddsSgrFive) {
  EXPECT_EQ(colourSgr(ColourMode::sixteen, 0x94), "\x1b[0;31;44;5m");
}

// Colour 6 is brown, with its green halved to 85, and not the dark yellow 170, 170, 0.
TEST(ColourSgr, TrueColourGivesThePaletteExactly) {
  EXPECT_EQ(colourSgr(ColourMode::trueColour, 0x0E), "\x1b[0;38;2;255;255;85;48;2;0;0;0m");
  EXPECT_EQ(colourSgr(ColourMode::trueColour, 0x16), "\x1b[0;38;2;170;85;0;48;2;0;0;170m");
}

TEST(ColourSgr, FixedColoursAreTheNearestOfCubeAndGreyRamp) {
  // Only the greys 7 and 8 come from the grey ramp, as 248 and 240, because its steps lie closer
  // to them than the cube's.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(nearestFixedColour(colour), expected[colour]) << "PC colour " << colour;
  EXPECT_EQ(colourSgr(ColourMode::fixed256, 0x5F), "\x1b[0;38;5;231;48;5;127m");
}

// There is no reset here, so blink has to be ended explicitly with 25, and equal attributes give
// an empty string.
TEST(ColourSgr, AChangeSetsOnlyWhatDiffers) {
  EXPECT_EQ(colourChangeSgr(ColourMode::sixteen, 0x07, 0x07), "");
  EXPECT_EQ(colourChangeSgr(ColourMode::sixteen, 0x07, 0x0E), "\x1b[93m");
  EXPECT_EQ(colourChangeSgr(ColourMode::sixteen, 0x07, 0x17), "\x1b[44m");
  EXPECT_EQ(colourChangeSgr(ColourMode::sixteen, 0x07, 0x4F), "\x1b[97;41m");
  EXPECT_EQ(colourChangeSgr(ColourMode::sixteen, 0x07, 0x87), "\x1b[5m");
  EXPECT_EQ(colourChangeSgr(ColourMode::sixteen, 0x94, 0x14), "\x1b[25m");
  EXPECT_EQ(colourChangeSgr(ColourMode::fixed256, 0x5F, 0x0E), "\x1b[38;5;227;48;5;16m");
  EXPECT_EQ(colourChangeSgr(ColourMode::trueColour, 0x0E, 0x0F), "\x1b[38;2;255;255;255m");
}

// The frame writer leaves out a drawing by these sizes: one too large would
// give up the shortest drawing.
TEST(ColourSgr, SizesAreThoseOfTheSequences) {
  for (const ColourMode mode :
       {ColourMode::sixteen, ColourMode::fixed256, ColourMode::trueColour}) {
    const ColourSequences sequences(mode);
    for (int from = 0; from < 256; ++from) {
      const auto attribute = static_cast<std::uint8_t>(from);
      // The string starts empty each time, so its length is that of one sequence.
      std::string sgr;
      sequences.appendSgr(sgr, attribute);
      ASSERT_EQ(sequences.sgrSize(attribute), sgr.size()) << from;
      for (int to = 0; to < 256; ++to) {
        std::string change;
        sequences.appendChange(change, attribute, static_cast<std::uint8_t>(to));
        ASSERT_EQ(sequences.changeSize(attribute, static_cast<std::uint8_t>(to)), change.size())
            << from << " to " << to;
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
