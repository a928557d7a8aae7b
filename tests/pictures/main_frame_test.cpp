/*
 * Draws the main frame once per test on a fake console and compares the resulting cells, text and
 * colour, with a table of all rows. The fixture sets yellow on black before drawing, and that
 * colour is expected wherever the frame writes nothing. The second test pins the colour and cursor
 * position left behind for whatever is printed next.
 */
#include "pictures/main_frame.h"

#include <gtest/gtest.h>

#include "support/fake_ports.h"

namespace quorvel {
namespace {

using testing::ConsoleFixture;

// Character 196 is the horizontal line of the PC character set.
std::string line(int n) {
  return std::string(static_cast<std::size_t>(n), static_cast<char>(196));
}

// Left text from column 1, right text from column 37, padded to 80.
std::string labelRow(std::string left, std::string_view right = {}) {
  // Padding to 36 puts the right text at column 37. A longer left text would be cut here, so a
  // left text that stands alone skips this step.
  if (!right.empty()) left.resize(36, ' ');
  left += right;
  left.resize(80, ' ');
  return left;
}

// One attribute covers the whole written part, including blanks between the two labels. "CARDIAC
// OUTPUT" has 14 characters from column 37, so row 4 is written up to column 50.
struct ExpectedRow {
  int row;
  std::string text;
  std::uint8_t attribute;  // of the written cells
  int written;             // columns 1 to `written` carry the attribute
};

class MainFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.console.setColor(14, 0);
    drawFrame(fixture.console);
  }
  ConsoleFixture fixture;
};

TEST_F(MainFrame, DrawsEveryRowInItsColours) {
  const std::vector<ExpectedRow> rows{
      {1, labelRow("               A MODEL OF CARDIOVASCULAR MECHANICS                 "), 0x5F,
       67},
      {2, labelRow("    PARAMETERS                           VARIABLES"), 0x0F, 50},
      {3, labelRow(line(65)), 0x05, 65},
      {4, labelRow("VENTRICULAR CONTRACTILITY", "CARDIAC OUTPUT"), 0x0F, 50},
      {5, labelRow("LEFT VENTR."), 0x0F, 11},
      {6, labelRow("RIGHT VENTR."), 0x0F, 12},
      {7, labelRow(line(22) + " SYSTEMIC CIRCULATION " + line(22)), 0x5F, 66},
      {8, labelRow("RESISTANCE", "VOLUME"), 0x0F, 42},
      {9, labelRow("ARTERIAL CAPAC.", "ARTERIAL PRESSURE"), 0x0F, 53},
      {10, labelRow("VENOUS CAPAC.", "VENOUS PRESSURE"), 0x0F, 51},
      {11, labelRow(line(22) + "PULMONARY CIRCULATION " + line(22)), 0x5F, 66},
      {12, labelRow("RESISTANCIA", "VOLUME"), 0x0F, 42},
      {13, labelRow("ARTERIAL CAPAC.", "ARTERIAL PRESSURE"), 0x0F, 53},
      {14, labelRow("VENOUS CAPAC.", "VENOUS PRESSURE"), 0x0F, 51},
      {15, labelRow("BLOOD VOLUME"), 0x0F, 12},
      {16, labelRow(line(65)), 0x05, 65},
      {17, labelRow("Enter a value and press ENTER, or * to quit the program."), 0x0E, 56},
      {18, labelRow("Pressing ENTER only, it will accept the previous value."), 0x0E, 55},
  };
  for (const ExpectedRow& expected : rows) {
    EXPECT_EQ(fixture.rowText(expected.row), expected.text) << "row " << expected.row;
    for (int column = 1; column <= 80; ++column) {
      // Blanks count as written too: the title of row 1 ends in spaces that still carry 0x5F up to
      // column 67, where a change to 0x0E shows even though the text does not.
      const std::uint8_t attribute = column <= expected.written ? expected.attribute : 0x0E;
      ASSERT_EQ(fixture.attributeAt(expected.row, column), attribute)
          << "row " << expected.row << ", column " << column;
    }
  }
  for (int row = 19; row <= 25; ++row) EXPECT_EQ(fixture.rowText(row), std::string(80, ' '));
}

// Row 18 holds the last help line, so the cursor must stand at the start of row 19, with no
// further row skipped.
TEST_F(MainFrame, EndsYellowOnBlackBelowTheHelpLines) {
  EXPECT_EQ(fixture.console.attribute(), 0x0E);
  EXPECT_EQ(fixture.console.cursor(), (CursorPosition{19, 1}));
}

}  // namespace
}  // namespace quorvel
