/*
 * Runs editParameters on scripted keys and a fake console, then checks the stored parameters, the
 * row marker, the cursor and the echo left on the screen. A PassFixture joins the console, the
 * entry text and the parameters, and each pass() goes once down the rows. Keys that run out end
 * the pass with EndRequested, so a script must cover each row unless that end is what is tested.
 * Floats are compared exactly, because their rounding is under test.
 */
#include "app/editing_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "console/end_requested.h"
#include "pictures/main_frame.h"
#include "pictures/values_display.h"
#include "support/expect_end.h"
#include "support/fake_ports.h"
#include "support/key_script.h"

namespace quorvel {
namespace {

using testing::enterKey;
using testing::entryOf;
using testing::keepPass;
using testing::keepRows;
using testing::keyScript;
using testing::keysOf;
using testing::passOf;

struct PassFixture {
  explicit PassFixture(std::vector<Text> keys) : console(std::move(keys)) {
    // Colour 14 on 0 is the attribute 0x0E that the marker test reads back.
    console.console.setColor(14, 0);
    setDefaults(parameters);
  }
  void pass() { editParameters(console.console, entry, parameters); }

  testing::ConsoleFixture console;
  EntryText entry;
  ParameterSet parameters;
};

TEST(EditParameters, AnEntryOnTheFirstRowSetsDefaultTimesItsValue) {
  struct Case {
    std::string text;
    float leftContractility;
  };
  // An entry that is empty, zero or no number gives the default, 1000. Reading stops at a
  // character that does not fit: "1.2.3" counts as 1.2 and "1-2" as 1. Eighteen nines are taken
  // whole and give 1e21, but a 1 with eighteen zeros, nineteen digits, gives 1000.
  const Case cases[] = {
      {"", 1000.0f},
      {"0", 1000.0f},
      {"-0", 1000.0f},
      {"0.000", 1000.0f},
      {".", 1000.0f},
      {"--1", 1000.0f},
      {"2", 2000.0f},
      {"1.5", 1500.0f},
      {"+.5", 500.0f},
      {"-.5", -500.0f},
      {"1.2.3", 1200.0f},
      {"1-2", 1000.0f},
      {"007", 7000.0f},
      {"1.1", 1100.0f},
      {std::string(18, '9'), 1e21f},
      {"1" + std::string(18, '0'), 1000.0f},
      {"." + std::string(17, '0') + "1", 1e-15f},
  };
  for (const Case& c : cases) {
    PassFixture fixture(passOf({{"CL", c.text}}));
    fixture.parameters.leftContractility = 1000.0f;
    fixture.pass();
    EXPECT_EQ(fixture.parameters.leftContractility, c.leftContractility) << '"' << c.text << '"';
  }
}

TEST(EditParameters, EveryRowScalesItsOwnDefault) {
  // The empty entry for CR and the 0 for CVP both give the default, while the -1 for RS is taken
  // as it is and turns the resistance negative.
  PassFixture fixture(passOf({{"CL", "3"},
                              {"CR", ""},
                              {"RS", "-1"},
                              {"CAS", ".7"},
                              {"CVS", "2"},
                              {"RP", "1.1"},
                              {"CAP", "1.1"},
                              {"CVP", "0"},
                              {"VB", "2"}}));
  fixture.parameters.bloodVolume = 1234.0f;  // the entry replaces, not scales
  fixture.pass();
  const ParameterSet& p = fixture.parameters;
  EXPECT_EQ(p.leftContractility, 3000.0f);
  EXPECT_EQ(p.rightContractility, 1000.0f);
  EXPECT_EQ(p.systemicResistance, -0.0179999992f);
  EXPECT_EQ(p.systemicArterialCapacitance, 2.79999995f);
  EXPECT_EQ(p.systemicVenousCapacitance, 1400.0f);
  // Just under .0022, which is how a typed 1.1 comes to show as 1.09.
  EXPECT_EQ(p.pulmonaryResistance, 0.0021999999880790710f);
  EXPECT_EQ(p.pulmonaryArterialCapacitance, 1.64999998f);
  EXPECT_EQ(p.pulmonaryVenousCapacitance, 300.0f);
  EXPECT_EQ(p.bloodVolume, 2.0f);
}

// 700 x 65536.7 is 45875690, halfway between two binary32 neighbours. The
// entry's extended value lies just above 65536.7, so the product does too and
// rounds up; through binary64 the tie would go to the even neighbour below.
TEST(EditParameters, TheProductIsFormedInTheExtendedFormatAndRoundedOnce) {
  PassFixture fixture(passOf({{"CVS", "65536.7"}}));
  fixture.pass();
  // Binary32 values of this size are 4 apart, so the neighbours are 45875688 and 45875692.
  EXPECT_EQ(fixture.parameters.systemicVenousCapacitance, 45875692.0f);
}

TEST(EditParameters, AnEntryMeansTimesTheDefaultNotTheCurrentValue) {
  // Scaling the current value would give 4000 after the second pass.
  PassFixture fixture(keyScript({passOf({{"CL", "2"}}), passOf({{"CL", "2"}})}));
  fixture.pass();
  fixture.pass();
  EXPECT_EQ(fixture.parameters.leftContractility, 2000.0f);
}

TEST(EditParameters, MarksTheRowBeingEditedAndBlanksTheMarkerAfter) {
  // The first entry ends with Enter and the second does not, so the pass is still inside row 6
  // when the keys run out.
  PassFixture fixture(keyScript({entryOf("12"), keysOf("34")}));
  EXPECT_THROW(fixture.pass(), EndRequested);  // the keys ran out during row 6
  const testing::ConsoleFixture& screen = fixture.console;
  EXPECT_EQ(screen.rowText(5, 25, 6), "   12 ");
  EXPECT_EQ(screen.rowText(6, 25, 6), "=> 34 ");
  EXPECT_EQ(screen.attributeAt(6, 25), 0x0E);
  // The marker takes columns 25 to 27 and the entry starts at 28, so two typed characters leave
  // the cursor at 30.
  EXPECT_EQ(screen.console.cursor(), (CursorPosition{6, 30}));
}

TEST(EditParameters, LeavesTheCursorAfterTheLastMarker) {
  PassFixture fixture(keepPass());
  fixture.pass();
  EXPECT_EQ(fixture.console.console.cursor(),
            (CursorPosition{parameterTable.back().screenRow, 28}));
  for (const ParameterRow& row : parameterTable)
    EXPECT_EQ(fixture.console.rowText(row.screenRow, 25, 3), "   ") << "row " << row.screenRow;
}

TEST(EditParameters, StarEndsThePassOnAnyRow) {
  // The star comes on the sixth row, after a 5 that is never entered. The first row's 2 is already
  // stored by then, as each row is stored when its entry ends.
  PassFixture fixture(keyScript({entryOf("2"), keepRows(4), keysOf("5*")}));
  testing::expectEnd([&] { fixture.pass(); }, EndRequested::Cause::quit);
  EXPECT_EQ(fixture.parameters.leftContractility, 2000.0f);  // changed, never to be computed
}

// An end that escapes a test which calls less than the whole program says what
// it was, and keys that ran out say how far the script got.
TEST(EditParameters, AnEndThatEscapesSaysWhatEndedTheRun) {
  // Typing 12 and Enter makes three keys, so the wait is for the fourth.
  const std::vector<std::pair<std::vector<Text>, std::string>> cases = {
      {entryOf("12"),
       "the scripted keys ran out: the program waited for key 4 after all 3 were taken (the "
       "last: Enter)"},
      {{}, "the scripted keys ran out: the program waited for key 1 after all 0 were taken"},
      {keysOf("1*"), "the run was ended by the quit key"},
  };
  for (const auto& [keys, message] : cases) {
    PassFixture fixture(keys);
    try {
      fixture.pass();
      // Reached when pass() returns normally, which would otherwise let the test succeed without
      // checking a message.
      ADD_FAILURE() << "the pass did not end";
    } catch (const std::exception& end) {
      EXPECT_EQ(end.what(), message);
    }
  }
}

TEST(EditValue, TakesItsRowAsABinary32RoundedHalfEven) {
  struct Case {
    float row;
    int screenRow;
  };
  // Halves go to the even row: 12.5 to 12 and 13.5 to 14. Cutting off the fraction would give 13
  // for the second, and rounding halves up would give 13 for the first.
  for (const Case& c : {Case{12.5f, 12}, Case{13.5f, 14}, Case{8.0f, 8}}) {
    testing::ConsoleFixture fixture({enterKey});
    EntryText entry;
    EXPECT_EQ(readEntryAtRow(fixture.console, entry, c.row), "");
    EXPECT_EQ(fixture.console.cursor(), (CursorPosition{c.screenRow, 28})) << c.row;
  }
}

// Echo left of the pad's end is covered by the next refresh; the rest stays,
// over labels too, which are never redrawn.
TEST(EditParameters, RefreshLeavesTheEchoBeyondThePad) {
  PassFixture fixture(passOf({{"RS", "1.00000000"}, {"CAS", "1.00000"}}));
  // The labels and values have to be on the screen before the pass, so that the echo can overwrite
  // them.
  drawFrame(fixture.console.console);
  showParameters(fixture.console.console, fixture.parameters);
  fixture.pass();
  showParameters(fixture.console.console, fixture.parameters);
  // The echo starts at column 28 and the refresh blanks up to column 32, so of the seven
  // characters of "1.00000" the last two stay, in columns 33 and 34.
  EXPECT_EQ(fixture.console.rowText(9, 18, 20), " 1 " + std::string(12, ' ') + "00  A");
  // Ten characters reach column 37, where the last zero covers the letter before "OLUME".
  EXPECT_EQ(fixture.console.rowText(8, 18, 25), " 1 " + std::string(12, ' ') + "00000OLUME");
}

}  // namespace
}  // namespace quorvel
