// The student's notebook (--notebook FILE): the rows the file gets against
// what the screen showed and what quorvel-table prints for the same
// settings, rows kept through a signal that ends the run, and the files that
// are refused before the terminal is touched.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "launches.h"
#include "main_screen_values.h"
#include "pty_terminal.h"
#include "support/csv_reader.h"
#include "support/piped_run.h"

namespace quorvel::ptytest {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::vector<std::string>>;

constexpr std::string_view backspaces = "\x7f\x7f\x7f\x7f";  // as many as the probe has

// A folder of its own for each test, removed after it.
class NotebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvel-notebook-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  static Launch withNotebook(const fs::path& file) {
    Launch launch = programLaunch();
    launch.arguments.insert(launch.arguments.end(), {"--notebook", file.string()});
    return launch;
  }
  static Records recordsIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return testing::readCsv(text.str());
  }
  // Past the title to the first pass, with the defaults computed and shown.
  static void startPasses(PtyTerminal& terminal) {
    ASSERT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue"));
    terminal.send("\r");
    ASSERT_TRUE(terminal.waitForText(parameterRows.back(), parameterColumn, lastRowNormal));
  }
  // Once the probe's echo shows, the pass before is on the screen; the last
  // probe must be gone first, or its echo would pass for the new one's.
  static void waitForTheNextPass(PtyTerminal& terminal) {
    ASSERT_TRUE(terminal.waitUntil(
        [&] { return terminal.text(parameterRows.front(), entryColumn, 4) != probe; }));
    terminal.send(probe);
    ASSERT_TRUE(terminal.waitForText(parameterRows.front(), entryColumn, probe));
  }

  fs::path folder_;
};

struct Pass {
  std::string scenario;                          // every setting so far, as quorvel-table takes it
  std::array<std::string, rowsOfAPass> entries;  // "" for ENTER alone
};

// Typed pass after pass; the last one's computation fails.
const std::vector<Pass> passes = {
    {"CL=.5", {".5"}},
    {"CL=.5,RS=2,CVS=.000000000000000001,VB=5500.3",
     {"", "", "2", "", ".000000000000000001", "", "", "", "5500.3"}},
    {"CL=.5,RS=2,CVS=1,VB=5500.3,CR=-.001,CAP=10000000000",
     {"", "-.001", "", "", "1", "", "10000000000"}},
};

std::string keysOf(const Pass& pass) {
  std::string keys;
  for (const std::string& entry : pass.entries) keys += entry + "\r";
  return keys;
}

// quorvel-table's CSV for `arguments`.
Records tableOf(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {QUORVEL_TABLE, "--csv"});
  const testing::PipedRun run = testing::runPiped(arguments, {"LC_ALL=C.UTF-8"});
  EXPECT_EQ(run.status, 0) << run.err;
  return testing::readCsv(run.out);
}

// Each row is in the file once its pass is on the screen, with the screen's
// texts; the failed pass has the report's; a second run adds its rows below,
// numbered from 0 again, under the same header.
TEST_F(NotebookTest, RowsAreWhatTheScreenShowedAndWhatTheTablePrints) {
  const fs::path file = folder_ / "notes.csv";
  std::vector<std::vector<std::string>> shown;
  {
    PtyTerminal terminal(withNotebook(file));
    startPasses(terminal);
    for (std::size_t pass = 0;; ++pass) {
      ASSERT_NO_FATAL_FAILURE(waitForTheNextPass(terminal));
      shown.push_back(shownValues(terminal));
      EXPECT_EQ(recordsIn(file).size(), pass + 2) << "pass " << pass;
      terminal.send(std::string(backspaces) + keysOf(passes[pass]));
      if (pass + 1 == passes.size()) break;
    }
    EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
    shown.push_back(std::vector<std::string>(valuesShown, failureLine(terminal)));
  }
  const Records records = recordsIn(file);
  ASSERT_EQ(records.size(), passes.size() + 2);
  for (std::size_t pass = 0; pass <= passes.size(); ++pass) {
    const std::vector<std::string>& row = records[pass + 1];
    ASSERT_EQ(row.size(), 1 + valuesShown) << "pass " << pass;
    EXPECT_EQ(row[0], std::to_string(pass));
    // The failed pass's parameters were never shown; the table checks them below.
    const std::size_t from = pass == passes.size() ? 1 + parameterRows.size() : 1;
    for (std::size_t column = from; column < row.size(); ++column)
      EXPECT_EQ(row[column], shown[pass][column - 1]) << "pass " << pass << " column " << column;
  }

  // The same columns as the table's sweep, and each row the table's scenario.
  const Records sweep = tableOf({"--sweep", "CL=1:2:1"});
  ASSERT_FALSE(sweep.empty());
  EXPECT_EQ(records[0][0], "Pass");
  EXPECT_EQ(std::vector(records[0].begin() + 1, records[0].end()),
            std::vector(sweep[0].begin() + 1, sweep[0].end()));
  std::vector<std::string> scenarios;
  for (const Pass& pass : passes) scenarios.push_back(pass.scenario);
  const Records table = tableOf(scenarios);
  ASSERT_EQ(table.size(), 1 + valuesShown);
  for (std::size_t pass = 0; pass <= passes.size(); ++pass)
    for (std::size_t column = 1; column <= valuesShown; ++column)
      EXPECT_EQ(records[pass + 1][column], table[column][pass + 1])
          << "pass " << pass << ": " << table[column][0];

  {
    PtyTerminal again(withNotebook(file));
    startPasses(again);
    ASSERT_NO_FATAL_FAILURE(waitForTheNextPass(again));
    again.send("*");
    EXPECT_EQ(again.waitForExit(), exitedWith(0));
  }
  const Records appended = recordsIn(file);
  ASSERT_EQ(appended.size(), records.size() + 1);
  EXPECT_TRUE(std::equal(records.begin(), records.end(), appended.begin()));
  EXPECT_EQ(appended.back(), records[1]);
}

// A hang-up or SIGTERM in mid-pass ends the run at once; every pass the
// screen had shown is in the file, and nothing of the pass under way.
TEST_F(NotebookTest, ASignalInMidPassLosesNoPassShown) {
  for (const int signal : {SIGHUP, SIGTERM}) {
    const fs::path file = folder_ / ("signal-" + std::to_string(signal) + ".csv");
    PtyTerminal terminal(withNotebook(file));
    startPasses(terminal);
    terminal.send(keysOf(passes[0]));
    ASSERT_NO_FATAL_FAILURE(waitForTheNextPass(terminal));
    terminal.send(std::string(backspaces) + "2\r3");
    ASSERT_TRUE(terminal.waitForText(6, 28, "3"));
    terminal.signal(signal);
    EXPECT_EQ(terminal.waitForExit(), killedBy(signal));
    const Records records = recordsIn(file);
    ASSERT_EQ(records.size(), 3u) << signal;
    EXPECT_EQ(records[1][0], "0");
    EXPECT_EQ(records[2][0], "1");
    EXPECT_EQ(records[2][1], ".5");
  }
}

// What a run with this notebook leaves: the status, the terminal's text
// without its trailing blanks, and whether the terminal is as it was.
struct Refusal {
  ProcessEnd end;
  std::string text;
  bool terminalUntouched;
};

Refusal refusalOf(const Launch& launch) {
  PtyTerminal terminal(launch);
  Refusal refusal{terminal.waitForExit(), "", true};
  for (int row = 1; row <= 25; ++row) refusal.text += terminal.text(row);
  refusal.text.erase(refusal.text.find_last_not_of(' ') + 1);
  refusal.terminalUntouched = terminal.cursorVisible() && terminal.penIsDefault() &&
                              sameSettings(terminal.settingsNow(), terminal.settingsAtStart());
  return refusal;
}

// One line naming the file and the reason, status 2, and the terminal as it
// was: nothing of the program has been shown.
TEST_F(NotebookTest, AFileThatCannotBeAppendedToIsRefusedBeforeTheTitle) {
  ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  const struct {
    fs::path file;
    std::string reason;
  } cases[] = {
      {folder_ / "missing" / "notes.csv", "No such file or directory"},
      {folder_, "Is a directory"},
      {folder_ / "fifo", "not a regular file"},
      {"/dev/null", "not a regular file"},
  };
  for (const auto& [file, reason] : cases) {
    const Refusal refusal = refusalOf(withNotebook(file));
    EXPECT_EQ(refusal.end, exitedWith(2)) << file;
    EXPECT_EQ(refusal.text,
              "quorvel: the notebook '" + file.string() + "' cannot be kept: " + reason);
    EXPECT_TRUE(refusal.terminalUntouched) << file;
  }
}

// A file the user may not write. Root may write any, so as root the program
// runs as nobody, from a copy that nobody can reach.
TEST_F(NotebookTest, AFileWithoutPermissionIsRefused) {
  const fs::path file = folder_ / "read-only.csv";
  std::ofstream(file) << "kept\r\n";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Launch launch = withNotebook(file);
  if (::geteuid() == 0) {
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    const fs::path program = folder_ / "quorvel";
    fs::copy_file(programUnderTest(), program);
    launch.arguments.front() = program.string();
    launch.arguments.insert(launch.arguments.begin(), {"/usr/bin/setpriv", "--reuid=65534",
                                                       "--regid=65534", "--clear-groups"});
  }
  const Refusal refusal = refusalOf(launch);
  EXPECT_EQ(refusal.end, exitedWith(2));
  EXPECT_EQ(refusal.text,
            "quorvel: the notebook '" + file.string() + "' cannot be kept: Permission denied");
  EXPECT_TRUE(refusal.terminalUntouched);
  EXPECT_EQ(recordsIn(file), (Records{{"kept"}}));
}

}  // namespace
}  // namespace quorvel::ptytest
