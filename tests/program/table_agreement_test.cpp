// The table program against the simulator itself: for each scenario, the texts
// quorvel-table prints equal what the real program shows on a terminal after
// the same entries are typed in one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launches.h"
#include "main_screen_values.h"
#include "pty_terminal.h"
#include "support/csv_reader.h"
#include "support/piped_run.h"

namespace quorvel::ptytest {
namespace {

struct Scenario {
  std::string argument;                          // for quorvel-table
  std::array<std::string, rowsOfAPass> entries;  // typed on rows 5 to 15, "" for ENTER alone
  bool fails = false;
};

const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> all = {
      {"CL=0", {}},
      {"CL=.5", {".5"}},
      {"CL=-1,RS=2", {"-1", "", "2"}},
      {"CAS=.7,RP=1.1,CAP=1.1", {"", "", "", ".7", "", "1.1", "1.1"}},
      {"CL=.05,VB=5500.3", {".05", "", "", "", "", "", "", "", "5500.3"}},
      {"VB=999999999999999999", {"", "", "", "", "", "", "", "", "999999999999999999"}},
      {"cvs=.000000000000000001,cr=-.001", {"", "-.001", "", "", ".000000000000000001"}},
      {"CAP=10000000000", {"", "", "", "", "", "", "10000000000"}, true},
      {"CL=10000000000000,CAS=10000000000000,RS=10000000000000",
       {"10000000000000", "", "10000000000000", "10000000000000"},
       true},
  };
  return all;
}

// What the screen shows of a number text on the row being edited: the entry
// marker covers it from column 25 on, as a student sees it.
std::string visibleBeforeMarker(const std::string& tableText) {
  std::string text = (tableText.front() == '-' ? "" : " ") + tableText + " ";
  text.resize(markerColumn - parameterColumn, ' ');
  return text;
}

// The table's CSV for all scenarios at once: one column each after the labels and the normal
// values.
std::vector<std::vector<std::string>> tableOfAll() {
  std::vector<std::string> arguments{QUORVEL_TABLE, "--csv"};
  for (const Scenario& scenario : scenarios()) arguments.push_back(scenario.argument);
  const testing::PipedRun run = testing::runPiped(arguments, {"LC_ALL=C.UTF-8"});
  EXPECT_EQ(run.status, 0) << run.err;
  return testing::readCsv(run.out);
}

class TableAgreement : public ::testing::TestWithParam<std::size_t> {
 protected:
  static void SetUpTestSuite() { table_ = new std::vector<std::vector<std::string>>(tableOfAll()); }
  static void TearDownTestSuite() { delete table_; }
  // The table's text for row `row` (0: first parameter) of this scenario's column.
  std::string tableText(std::size_t row) const { return (*table_).at(row + 1).at(GetParam() + 2); }

  static std::vector<std::vector<std::string>>* table_;
};
std::vector<std::vector<std::string>>* TableAgreement::table_ = nullptr;

TEST_P(TableAgreement, PrintsWhatTheSimulatorShowsAfterTheSameEntries) {
  const Scenario& scenario = scenarios()[GetParam()];
  ASSERT_EQ(table_->size(), parameterRows.size() + resultRows.size() + 1);
  ASSERT_EQ((*table_)[0].at(GetParam() + 2), scenario.argument);
  PtyTerminal terminal(programLaunch());
  ASSERT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue"));
  terminal.send("\r");
  ASSERT_TRUE(terminal.waitForText(parameterRows.back(), parameterColumn, lastRowNormal));
  std::string keys;
  for (const std::string& entry : scenario.entries) keys += entry + "\r";
  if (scenario.fails) {
    terminal.send(keys);
    EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
    for (std::size_t i = 0; i < resultRows.size(); ++i)
      EXPECT_EQ(tableText(parameterRows.size() + i), failureLine(terminal)) << resultRows[i];
    return;
  }
  terminal.send(keys + std::string(probe));
  ASSERT_TRUE(terminal.waitForText(parameterRows.front(), entryColumn, probe));
  EXPECT_EQ(visibleBeforeMarker(tableText(0)),
            terminal.text(parameterRows[0], parameterColumn, markerColumn - parameterColumn));
  for (std::size_t i = 1; i < parameterRows.size(); ++i)
    EXPECT_EQ(tableText(i), shownAt(terminal, parameterRows[i], parameterColumn))
        << "row " << parameterRows[i];
  for (std::size_t i = 0; i < resultRows.size(); ++i)
    EXPECT_EQ(tableText(parameterRows.size() + i), shownAt(terminal, resultRows[i], resultColumn))
        << "row " << resultRows[i];
}

INSTANTIATE_TEST_SUITE_P(Scenarios, TableAgreement,
                         ::testing::Range<std::size_t>(0, scenarios().size()),
                         [](const auto& test) { return "scenario" + std::to_string(test.param); });

}  // namespace
}  // namespace quorvel::ptytest
