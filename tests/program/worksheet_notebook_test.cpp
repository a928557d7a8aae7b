// The example worksheet checked against notebooks that the program itself
// wrote: a student types the tasks on the pseudo-terminal (RP typed 1.1,
// shown 1.09, among them), in two runs into one file, and the check finds
// every task done; the same file in its other forms checks alike, and a
// changed digit or a missing row is found.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "launches.h"
#include "main_screen_values.h"
#include "pictures/number_format.h"
#include "pty_terminal.h"
#include "sheet/csv_record.h"
#include "sheet/notebook.h"
#include "support/csv_reader.h"
#include "support/key_script.h"
#include "support/piped_run.h"
#include "table/worksheet.h"

namespace quorvel::ptytest {
namespace {

namespace fs = std::filesystem;

const fs::path worksheetFile =
    fs::path(QUORVEL_SOURCE_DIR) / "examples/left-ventricle-worksheet.txt";
// What the runs below write, kept as the example class's first notebook (the
// README's check and the Windows program's under wine read it).
const fs::path keptNotebook = fs::path(QUORVEL_SOURCE_DIR) / "examples/class/ana.csv";

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class WorksheetNotebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvel-worksheet-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// The entry that gives a row its normal value back, which is also its
// notebook cell then: a ratio of 1, or the normal value itself.
std::string normalEntry(const ParameterRow& row) {
  if (row.scale == Scale::ratio) return "1";
  const std::string shown = formatNumber(row.normal);  // a sign column and a blank around it
  return shown.substr(1, shown.size() - 2);
}

std::array<std::string, rowsOfAPass> normalEntries() {
  std::array<std::string, rowsOfAPass> entries;
  for (std::size_t row = 0; row < rowsOfAPass; ++row)
    entries[row] = normalEntry(parameterTable[row]);
  return entries;
}

// The entries of one pass, as a student types a task: its own values, the
// normal value again where an earlier task of the run changed a row, and
// Enter alone on every other row.
std::array<std::string, rowsOfAPass> entriesOf(const table::Task& task,
                                               std::array<std::string, rowsOfAPass>& typed) {
  std::array<std::string, rowsOfAPass> entries;
  for (std::size_t row = 0; row < rowsOfAPass; ++row) {
    std::string wanted = normalEntry(parameterTable[row]);
    for (const table::Setting& setting : task.settings)
      if (setting.row == &parameterTable[row]) wanted = setting.entry;
    if (wanted != typed[row]) entries[row] = typed[row] = wanted;
  }
  return entries;
}

// One run of the program on the notebook, typing `tasks` one pass each.
void typeTasks(const fs::path& notebook, const std::vector<table::Task>& tasks) {
  Launch launch = programLaunch();
  launch.arguments.insert(launch.arguments.end(), {"--notebook", notebook.string()});
  PtyTerminal terminal(launch);
  ASSERT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue"));
  terminal.send("\r");
  ASSERT_TRUE(terminal.waitForText(parameterRows.back(), parameterColumn, lastRowNormal));
  std::array<std::string, rowsOfAPass> typed = normalEntries();
  for (const table::Task& task : tasks) {
    // The probe's echo shows once the pass before is on the screen.
    ASSERT_TRUE(terminal.waitUntil(
        [&] { return terminal.text(parameterRows.front(), entryColumn, 4) != probe; }));
    terminal.send(probe);
    ASSERT_TRUE(terminal.waitForText(parameterRows.front(), entryColumn, probe));
    std::string keys = "\x7f\x7f\x7f\x7f";
    for (const std::string& entry : entriesOf(task, typed)) keys += entry + "\r";
    terminal.send(keys);
  }
  ASSERT_TRUE(terminal.waitUntil(
      [&] { return terminal.text(parameterRows.front(), entryColumn, 4) != probe; }));
  terminal.send(probe);
  ASSERT_TRUE(terminal.waitForText(parameterRows.front(), entryColumn, probe));
  terminal.send("*");
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
}

testing::PipedRun check(std::vector<std::string> notebooks, bool csv = false) {
  std::vector<std::string> arguments{QUORVEL_TABLE, "--worksheet", worksheetFile.string(),
                                     "--check"};
  if (csv) arguments.push_back("--csv");
  arguments.insert(arguments.end(), notebooks.begin(), notebooks.end());
  return testing::runPiped(arguments, {"LC_ALL=C.UTF-8"});
}

TEST_F(WorksheetNotebookTest, TheProgramsOwnNotebookChecksAsDone) {
  const table::Worksheet sheet = table::readWorksheet(contentsOf(worksheetFile), "worksheet");
  ASSERT_EQ(sheet.tasks.size(), 5u);
  ASSERT_EQ(sheet.tasks[4].settingsText, "CL=.5,RP=1.1");
  // Two runs into one file, as a student who stops halfway and comes back.
  const fs::path typed = folder_ / "typed.csv";
  const std::vector<table::Task> firstRun(sheet.tasks.begin(), sheet.tasks.begin() + 3);
  const std::vector<table::Task> secondRun(sheet.tasks.begin() + 3, sheet.tasks.end());
  ASSERT_NO_FATAL_FAILURE(typeTasks(typed, firstRun));
  ASSERT_NO_FATAL_FAILURE(typeTasks(typed, secondRun));
  const std::string text = contentsOf(typed);
  EXPECT_EQ(text, contentsOf(keptNotebook))
      << "the kept notebook is no longer what the program writes";
  // The RP row shows what was stored, not what was typed.
  std::array<std::string, rowsOfAPass> cells = normalEntries();
  cells[testing::rowsBefore("CL")] = ".5";
  cells[testing::rowsBefore("RP")] = "1.09";
  std::string stored;
  for (const std::string& cell : cells) stored += "," + cell;
  EXPECT_NE(text.find(stored + ",3818,"), std::string::npos) << text;

  const testing::PipedRun all = check({typed.string()});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.err, "");
  EXPECT_NE(all.out.find(typed.string() + ": 5 of 5 tasks done\n"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("Task 5   CL=.5,RP=1.1  done: CARDIAC OUTPUT 3818, VENOUS PRESSURE "
                         "(PULMONARY) 7.3, VOLUME (PULMONARY) 2208\n"),
            std::string::npos)
      << all.out;

  // One digit of a result changed by hand; task 2's row left out.
  std::string changed = text;
  changed.replace(changed.find(",3818,"), 6, ",3819,");
  write(folder_ / "changed.csv", changed);
  std::string missing = text;
  const std::size_t task2 = missing.find("\r\n2,.75,");
  missing.erase(task2, missing.find("\r\n", task2 + 2) - task2);
  write(folder_ / "missing.csv", missing);
  const testing::PipedRun faults =
      check({(folder_ / "changed.csv").string(), (folder_ / "missing.csv").string()});
  EXPECT_EQ(faults.status, 0) << faults.err;
  EXPECT_NE(faults.out.find("Task 5   CL=.5,RP=1.1  differs: CARDIAC OUTPUT 3819, the key 3818"),
            std::string::npos)
      << faults.out;
  EXPECT_NE(faults.out.find("Task 2   CL=.75        not yet\n"), std::string::npos) << faults.out;
  EXPECT_NE(faults.out.find("changed.csv: 4 of 5 tasks done"), std::string::npos);
  EXPECT_NE(faults.out.find("missing.csv: 4 of 5 tasks done"), std::string::npos);
  EXPECT_NE(
      faults.out.find("Class (2 files): Task 1 done in 2, Task 2 done in 1, Task 3 done in 2, "
                      "Task 4 done in 2, Task 5 done in 1\n"),
      std::string::npos)
      << faults.out;

  // The comma form, both forms without their header, and the file saved again
  // by an editor (LF line ends, the last line unended): each checks as the
  // file itself.
  const std::string comma = notebookCsv(text, commaCsv);
  ASSERT_NE(comma, text);
  write(folder_ / "comma.csv", comma);
  write(folder_ / "headless.csv", text.substr(text.find("\r\n") + 2));
  write(folder_ / "comma-headless.csv", comma.substr(comma.find("\r\n") + 2));
  std::string resaved = text.substr(0, text.size() - 2);
  for (std::size_t at; (at = resaved.find("\r\n")) != std::string::npos;) resaved.erase(at, 1);
  write(folder_ / "resaved.csv", resaved);
  const std::vector<std::string> forms{
      typed.string(), (folder_ / "comma.csv").string(), (folder_ / "headless.csv").string(),
      (folder_ / "comma-headless.csv").string(), (folder_ / "resaved.csv").string()};
  const testing::PipedRun alike = check(forms, true);
  EXPECT_EQ(alike.status, 0) << alike.err;
  const std::vector<std::vector<std::string>> grid = testing::readCsv(alike.out);
  ASSERT_EQ(grid.size(), forms.size() + 2) << alike.out;
  for (std::size_t file = 1; file <= forms.size(); ++file) {
    EXPECT_EQ(grid[file][0], forms[file - 1]);
    EXPECT_EQ(std::vector(grid[file].begin() + 1, grid[file].end()),
              std::vector<std::string>({"done", "done", "done", "done", "done", "", "", "", "5"}))
        << forms[file - 1];
  }
  EXPECT_EQ(grid.back(),
            std::vector<std::string>({"Class", "5", "5", "5", "5", "5", "0", "0", "0", ""}));
}

}  // namespace
}  // namespace quorvel::ptytest
