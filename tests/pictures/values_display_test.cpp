/*
 * Prints parameters and results on a fake console and checks the text, its column, its colour and
 * the blanks that follow it. Parameters stand from column 18 and results from column 55, and each
 * number is followed by a pad of blanks that wipes what an earlier, longer number left. Separate
 * tables cover the step from stored binary32 value to shown value, where a tiny storage error can
 * change the last digit. The remaining tests keep the pad from reaching neighbouring text.
 */
#include "pictures/values_display.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pictures/main_frame.h"
#include "pictures/number_format.h"
#include "support/fake_ports.h"

namespace quorvel {
namespace {

using testing::ConsoleFixture;

// The equilibrium of the default parameters, as computed (binary32).
CirculationState defaultResults() {
  // The texts expected below follow from these numbers: the systemic volumes add up to 4086.7 and
  // show as 4086, and the pulmonary volumes to 1413.3 and show as 1413.
  CirculationState state;
  state.cardiacOutput = 4828.30029296875f;
  state.systemicVenousVolume = 3717.822998046875f;
  state.systemicArterialVolume = 368.88232421875f;
  state.systemicArterialPressure = 92.2205810546875f;
  state.systemicVenousPressure = 5.31117582321167f;
  state.pulmonaryVenousVolume = 1390.4166259765625f;
  state.pulmonaryArterialVolume = 22.8780517578125f;
  state.pulmonaryArterialPressure = 15.252034187316895f;
  state.pulmonaryVenousPressure = 4.6347222328186035f;
  return state;
}

ParameterSet defaults() {
  ParameterSet parameters;
  setDefaults(parameters);
  return parameters;
}

class ValuesDisplay : public ::testing::Test {
 protected:
  // The display tests expect 0x0E, the colour set here before anything is printed.
  void SetUp() override { fixture.console.setColor(14, 0); }
  ConsoleFixture fixture;
};

TEST_F(ValuesDisplay, DefaultParametersShowOneAndTheBloodVolume) {
  showParameters(fixture.console, defaults());
  for (int row : {5, 6, 8, 9, 10, 12, 13, 14}) {
    EXPECT_EQ(fixture.rowText(row, 18, 15), " 1 " + std::string(12, ' ')) << "row " << row;
    EXPECT_EQ(fixture.attributeAt(row, 18), 0x0E);
  }
  // Blood volume shows as the amount itself; the other rows show 1 because they are relative to
  // their defaults.
  EXPECT_EQ(fixture.rowText(15, 18, 18), " 5500 " + std::string(12, ' '));
}

TEST_F(ValuesDisplay, DefaultResultsInTheirRows) {
  showVariables(fixture.console, defaultResults());
  struct Row {
    int row;
    std::string text;
  };
  for (const Row& r : {Row{4, " 4828 "}, Row{8, " 4086 "}, Row{9, " 92 "}, Row{10, " 5.3 "},
                       Row{12, " 1413 "}, Row{13, " 15.3 "}, Row{14, " 4.6 "}}) {
    // The length differs from row to row, so the twelve blanks are looked for right behind each
    // text.
    const std::size_t length = r.text.size();
    EXPECT_EQ(fixture.rowText(r.row, 55, static_cast<int>(length) + 12),
              r.text + std::string(12, ' '))
        << "row " << r.row;
    EXPECT_EQ(fixture.attributeAt(r.row, 55), 0x0E);
  }
}

// A relative parameter is its stored value over a reference, cut to hundredths. In row 3 of the
// table, 2.79999995 over 4 is just below 0.7 and shows as .69, while 4.4 is stored slightly high
// and gives 1.1. Row 8 is shown as stored, with no cut.
TEST(ShownParameter, RatiosAreCutOrRoundedToHundredths) {
  struct Case {
    int tableIndex;
    float stored;
    const char* text;
  };
  const Case cases[] = {
      {2, 0.017999999225139617919921875f, " 1 "},  // the 0.5 makes the default show 1
      {5, 0.00200000009499490261077880859375f, " 1 "},
      {5, 0.0021999999880790710f, " 1.09 "},  // 1.1 typed, rounded down when stored
      {2, 0.0198f, " 1.1 "},
      {3, 0.43999999761581421f, " .1 "},
      {3, 4.4000000953674316f, " 1.1 "},
      {3, 2.79999995f, " .69 "},
      {6, 1.64999998f, " 1.09 "},
      {0, 1100.0f, " 1.1 "},
      {0, 50.0f, " 5E-002 "},
      {0, 1.0f, " 0 "},
      {0, -1000.0f, "-1 "},
      {0, 1234.0f, " 1.23 "},
      {0, 530.0f, " .53 "},  // 530 / 1000 x 100 would come to just below 53
      {8, 5500.3f, " 5500.2998046875 "},
      {8, 2.0f, " 2 "},
  };
  for (const Case& c : cases) {
    const ParameterRow& row = parameterTable[static_cast<std::size_t>(c.tableIndex)];
    ParameterSet parameters = defaults();
    // The row names its member by a pointer, so each case changes one parameter and leaves the
    // rest at their defaults.
    parameters.*row.field = c.stored;
    EXPECT_EQ(formatNumber(shownParameter(row, parameters)), c.text)
        << row.label << " holding " << c.stored;
  }
}

TEST_F(ValuesDisplay, ResultsAreFlooredOrRoundedToTenths) {
  struct Case {
    float CirculationState::*field;
    int row;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {&CirculationState::cardiacOutput, 4, -0.04f, "-1 "},
      {&CirculationState::cardiacOutput, 4, -2.3f, "-3 "},
      {&CirculationState::systemicArterialPressure, 9, 92.99f, " 92 "},
      {&CirculationState::systemicVenousPressure, 10, 8.6999998f, " 8.7 "},
      {&CirculationState::systemicVenousPressure, 10, -0.25f, "-.2 "},
      {&CirculationState::pulmonaryArterialPressure, 13, -0.04f, " 0 "},
      {&CirculationState::pulmonaryVenousPressure, 14, 0.05f, " .1 "},
      {&CirculationState::pulmonaryVenousPressure, 14, 0.049f, " 0 "},
  };
  for (const Case& c : cases) {
    CirculationState state = defaultResults();
    state.*c.field = c.value;
    showVariables(fixture.console, state);
    EXPECT_EQ(fixture.rowText(c.row, 55, static_cast<int>(std::strlen(c.text))), c.text)
        << "row " << c.row << " holding " << c.value;
  }
}

// The sum is formed before the floor. 0.75 + 0.25 gives 1, whereas flooring each volume first
// would give 0. The fractions are exact in binary32, so no rounding blurs the result.
TEST_F(ValuesDisplay, VolumeRowsAddBothCompartments) {
  CirculationState state = defaultResults();
  state.systemicVenousVolume = 0.75f;
  state.systemicArterialVolume = 0.25f;
  state.pulmonaryVenousVolume = -0.75f;
  state.pulmonaryArterialVolume = 0.5f;
  showVariables(fixture.console, state);
  EXPECT_EQ(fixture.rowText(8, 55, 3), " 1 ");
  EXPECT_EQ(fixture.rowText(12, 55, 3), "-1 ");
}

TEST_F(ValuesDisplay, PadCoversALongerOldTextAndNothingElse) {
  // Filling row 5 with a visible character makes every cell that the display touches stand out.
  fixture.console.locate(5, 1);
  fixture.console.printText(std::string(80, 'x'));
  CirculationState state = defaultResults();
  state.cardiacOutput = 123456789.0f;
  showVariables(fixture.console, state);
  state.cardiacOutput = 92.0f;
  showVariables(fixture.console, state);
  // The old text has 11 characters; the new one has 4 and its pad 12, enough to cover it.
  EXPECT_EQ(fixture.rowText(4, 55, 26), " 92 " + std::string(22, ' '));

  showParameters(fixture.console, defaults());
  // 17 untouched columns, 3 of text, 12 of pad and 48 untouched columns make up the row of 80.
  EXPECT_EQ(fixture.rowText(5),
            std::string(17, 'x') + " 1 " + std::string(12, ' ') + std::string(48, 'x'));
}

// A result text of more than 14 characters leaves fewer than 12 columns: the
// pad stops at column 80 instead of blanking the labels of the next row.
TEST_F(ValuesDisplay, PadOfAVeryLongResultStopsAtTheRowsEnd) {
  drawFrame(fixture.console);
  CirculationState state = defaultResults();
  state.cardiacOutput = 1e20f;  // " 1.000000020040877E+020 ": columns 55 to 78
  showVariables(fixture.console, state);
  EXPECT_EQ(fixture.rowText(4, 55, 26), " 1.000000020040877E+020   ");
  // A full pad of 12 from column 79 would run on into row 5 and blank the start of this label.
  EXPECT_EQ(fixture.rowText(5, 1, 17), "LEFT VENTR.      ");
}

// The width is the smaller of 12 and 81 minus the cursor column: column 69 still leaves 12, column
// 70 leaves 11. A cursor already on another row than the printed one means the text filled its
// row, and nothing is padded.
TEST(BlankPadWidth, TwelveOrWhatIsLeftOfTheRow) {
  struct Case {
    CursorPosition after;
    int width;
  };
  for (const Case& c : {Case{{4, 30}, 12}, Case{{4, 69}, 12}, Case{{4, 70}, 11}, Case{{4, 79}, 2},
                        Case{{4, 80}, 1}, Case{{5, 1}, 0}}) {
    EXPECT_EQ(blankPadWidth(c.after, 4), c.width) << "cursor at column " << c.after.column;
  }
}

}  // namespace
}  // namespace quorvel
