/*
 * Draws the title on a fake console and checks boxes, texts, colours and the cursor, then the key
 * prompt that follows it. Expected rows are built with centringColumn, which has its own test with
 * fixed numbers, and some texts are also checked at literal columns so that the two cannot drift
 * together. The prompt is checked both with one scripted key and with none.
 */
#include "pictures/title_screen.h"

#include <gtest/gtest.h>

#include "pictures/screen_texts.h"
#include "support/fake_ports.h"
#include "support/key_script.h"

namespace quorvel {
namespace {

using testing::ConsoleFixture;

TEST(CentringColumn, OddLengthsGoToTheEvenNeighbour) {
  struct Case {
    int length;
    int column;
  };
  for (const Case& c : {Case{12, 34}, Case{47, 16}, Case{30, 25}, Case{40, 20}, Case{45, 18},
                        Case{53, 14}, Case{23, 28}}) {
    EXPECT_EQ(centringColumn(c.length), c.column) << "length " << c.length;
  }
}

// The box spans columns 14 to 67. A line of 53 characters starts at column 14, but one of 54 would
// start at 13, outside the box, and would also make the offset in boxRow negative.
TEST(CreditLines, FitInsideTheBox) {
  for (std::string_view line : {screenText::firstCreditLine, screenText::secondCreditLine}) {
    EXPECT_GE(line.size(), 1u);
    EXPECT_LE(line.size(), 53u) << line;
  }
}

class TitleScreen : public ::testing::Test {
 protected:
  // The box row a text stands on: blanks with the text from its centring column.
  static std::string boxRow(std::string_view text) {
    std::string row(54, ' ');
    // Subtracting 14 turns a screen column into an index from the left edge of the box.
    row.replace(static_cast<std::size_t>(centringColumn(static_cast<int>(text.size())) - 14),
                text.size(), text);
    return row;
  }

  // A single key that is not ENTER, so the prompt test shows that another key will do.
  ConsoleFixture fixture{{testing::scanKey(59)}};  // F1
};

TEST_F(TitleScreen, DrawsBothBoxesOnBlack) {
  showTitle(fixture.console);

  struct Box {
    int first;
    int last;
    std::uint8_t attribute;
  };
  // White on red above, light cyan on blue below. Columns 13 and 68 are the direct neighbours of
  // the box, so a box one column too wide fails.
  for (const Box& box : {Box{1, 4, 0x4F}, Box{5, 10, 0x1B}}) {
    for (int row = box.first; row <= box.last; ++row) {
      EXPECT_EQ(fixture.attributeAt(row, 13), 0x07) << row;
      EXPECT_EQ(fixture.attributeAt(row, 14), box.attribute) << row;
      EXPECT_EQ(fixture.attributeAt(row, 67), box.attribute) << row;
      EXPECT_EQ(fixture.attributeAt(row, 68), 0x07) << row;
      EXPECT_EQ(fixture.rowText(row, 1, 13), std::string(13, ' '));
      EXPECT_EQ(fixture.rowText(row, 68, 13), std::string(13, ' '));
    }
  }
  EXPECT_EQ(fixture.rowText(2, 14, 54), boxRow(screenText::productLine));
  EXPECT_EQ(fixture.rowText(2, 34, 12), "QUORVEL 3.01");
  EXPECT_EQ(fixture.rowText(3, 16, 47), screenText::subtitle);
  EXPECT_EQ(fixture.rowText(7, 14, 54), boxRow(screenText::firstCreditLine));
  EXPECT_EQ(fixture.rowText(8, 14, 54), boxRow(screenText::secondCreditLine));
  for (int row = 11; row <= 25; ++row) {
    EXPECT_EQ(fixture.rowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(fixture.attributeAt(row, 40), 0x07) << row;
  }
  EXPECT_EQ(fixture.console.cursor(), (CursorPosition{9, 1}));
  // The title leaves the colours of the lower box set, so the prompt has to set its own.
  EXPECT_EQ(fixture.console.attribute(), 0x1B);
}

TEST_F(TitleScreen, PromptTakesAnyKeyAndLeavesYellowOnBlack) {
  showTitle(fixture.console);
  waitForKey(fixture.console);

  EXPECT_EQ(fixture.rowText(21, 28, 23), "Press ENTER to continue");
  EXPECT_EQ(fixture.attributeAt(21, 28), 0x0E);
  // The 23 characters of the prompt cover columns 28 to 50.
  EXPECT_EQ(fixture.attributeAt(21, 50), 0x0E);
  EXPECT_EQ(fixture.rowText(21, 51, 30), std::string(30, ' '));
  EXPECT_EQ(fixture.console.attribute(), 0x0E);
  EXPECT_EQ(fixture.console.cursor(), (CursorPosition{22, 1}));
  EXPECT_EQ(fixture.keyboard.keysLeft(), 0u);
}

// With the script emptied, the wait ends in EndRequested. The count of one shows that the keyboard
// was asked once and not polled in a loop.
TEST_F(TitleScreen, PromptWaitsOnlyThroughTheKeyboard) {
  fixture.keyboard.discardKeys();
  EXPECT_THROW(waitForKey(fixture.console), EndRequested);
  EXPECT_EQ(fixture.keyboard.waits(), 1);
}

}  // namespace
}  // namespace quorvel
