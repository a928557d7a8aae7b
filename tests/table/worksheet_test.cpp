// Worksheets: the example's key against the table's own digits, one line
// for each fault of a worksheet file, and the check run as a teacher runs
// it over a class's files, a hand-in file's predictions and a file that is
// no notebook among them.
#include "table/worksheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/parameter_set.h"
#include "pictures/result_rows.h"
#include "sheet/labels.h"
#include "support/csv_reader.h"
#include "support/key_script.h"
#include "support/piped_run.h"
#include "table/argument_error.h"
#include "table/result_grid.h"
#include "table/worksheet_check.h"
#include "table/worksheet_key.h"

namespace quorvel::table {
namespace {

namespace fs = std::filesystem;

// Built from the source directory given at compile time, so the tests find the worksheet whatever
// folder they are started in.
const fs::path example = fs::path(QUORVEL_SOURCE_DIR) / "examples/left-ventricle-worksheet.txt";
const fs::path fixtures = fs::path(QUORVEL_SOURCE_DIR) / "examples/class";

// Binary mode keeps CR LF and other bytes as they stand in the file. A file that cannot be opened
// gives an empty string, not an error, so a wrong path shows up only in what the caller does with
// the text.
std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The program's path goes in front as the first argument. The vector is taken by value, so a
// caller can extend its own list and run again, as the check below does with --csv. The fixed
// locale keeps the system's messages, such as "No such file or directory", in the words compared
// here.
testing::PipedRun runTable(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), QUORVEL_TABLE);
  return testing::runPiped(std::move(arguments), {"LC_ALL=C.UTF-8"});
}

// Each task's key is the table's column for the same settings, and the
// digits a teacher reads off the main screen.
TEST(Worksheet, TheExamplesKeyIsTheTablesDigits) {
  const Worksheet sheet = readWorksheet(contentsOf(example), "example");
  const std::vector<TaskKey> keys = worksheetKey(sheet, "example");
  // An assertion that stops the test, because the lines below index up to keys[4].
  ASSERT_EQ(keys.size(), 5u);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A grid of one scenario has the label in column 0, normal in column 1 and the task in column
    // 2, hence the [2] below. Cells are trimmed because the grid may pad them, while the key holds
    // bare digits.
    const ResultGrid grid = scenarioGrid({{"task", sheet.tasks[i].settings}});
    for (std::size_t row = 0; row < parameterTable.size(); ++row)
      EXPECT_EQ(keys[i].shown[row], trimmed(grid.rows[row][2])) << "task " << i + 1;
    // Grid rows leave out the heading and hold the parameters first, then the results, so result 0
    // stands at row parameterTable.size().
    for (std::size_t result = 0; result < resultTable.size(); ++result)
      EXPECT_EQ(keys[i].results[result], trimmed(grid.rows[parameterTable.size() + result][2]))
          << "task " << i + 1;
  }
  // The loop above compares two results of the program's own code and would pass if both went
  // wrong alike. These literals pin results 0, 2 and 6 of the first three tasks to known digits.
  const std::vector<std::array<std::string, 3>> digits = {
      {"3808", "72", "7.3"}, {"4432", "84", "5.7"}, {"5302", "101", "3.4"}};
  for (std::size_t i = 0; i < digits.size(); ++i) {
    EXPECT_EQ(keys[i].results[0], digits[i][0]);
    EXPECT_EQ(keys[i].results[2], digits[i][1]);
    EXPECT_EQ(keys[i].results[6], digits[i][2]);
  }
  EXPECT_EQ(keys[3].results[0], "3503");
  // Task 5 types RP as 1.1, but the screen shows 1.09. The key's parameter cells must hold what is
  // shown, since that is what a notebook row is matched by.
  EXPECT_EQ(keys[4].shown[testing::rowsBefore("RP")], "1.09");
  EXPECT_EQ(keys[4].results[0], "3818");
  // The answers follow from the digits: task 1 gives 3808 against the normal 4828, so down, and
  // task 4 gives 3503 against the 5302 of task 3, the one before it, so down again.
  EXPECT_EQ(keys[0].answer, "down");
  EXPECT_EQ(keys[1].answer, "down");
  EXPECT_EQ(keys[3].answer, "down");

  const testing::PipedRun key = runTable({"--worksheet", example.string(), "--key", "--csv"});
  ASSERT_EQ(key.status, 0) << key.err;
  const std::vector<std::vector<std::string>> csv = testing::readCsv(key.out);
  // One heading line and five tasks.
  ASSERT_EQ(csv.size(), 6u);
  // A result column is there if some task asks for it, so a cell is empty where this task does
  // not. The last cell is empty because task 5 has no prediction.
  EXPECT_EQ(csv[5], (std::vector<std::string>{"5", "CL=.5,RP=1.1 (RP shows 1.09)", "3818", "", "",
                                              "2208", "7.3", ""}));
  const testing::PipedRun comma =
      runTable({"--worksheet", example.string(), "--key", "--csv", "--decimal-comma"});
  // The separator becomes a semicolon and 7.3 becomes 7,3 in quotes, while the settings keep their
  // point, as they would be typed. The raw text is searched with the line ends on both sides, so
  // that the whole row must match.
  EXPECT_NE(comma.out.find("\r\n1;CL=.5;3808;;72;;\"7,3\";CARDIAC OUTPUT against normal: down\r\n"),
            std::string::npos)
      << comma.out;
}

// Each fault names its line and what is wrong, in one line.
TEST(Worksheet, ABadFileGetsOneLineNamingItsLine) {
  const std::string head = "quorvel-worksheet 1\ntitle: T\n";
  const std::string task = "task: CL=.5\nask: CARDIAC OUTPUT\n";
  // Each message is only the beginning of the expected one, so the wording after it may change.
  // The text with a zero byte is built with its length of 10, since without it the string would
  // end at that byte.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"title: T\n", "w, line 1: a worksheet begins with the line \"quorvel-worksheet 1\""},
      {"# later\nquorvel-worksheet 2\n",
       "w, line 2: a worksheet of version 2, which a later quorvel-table"},
      {head + "task: CX=.5\n", "w, line 3: \"CX=.5\": unknown symbol \"CX\""},
      {head + "task: CL=1a\n", "w, line 3: \"CL=1a\": an entry holds only the characters"},
      {head + "task: CL\n", "w, line 3: \"CL\": a setting is SYMBOL=VALUE"},
      {head + task + "task: CL=.5,CL=2\n", "w, line 5: \"CL=.5,CL=2\": CL is set twice"},
      {head + "task: CL=1\nask: CARDIAC OUTPUT, HEART RATE\n",
       "w, line 4: unknown result \"HEART RATE\""},
      {head + "task: CL=1\nask: cardiac output,CARDIAC OUTPUT\n",
       "w, line 4: CARDIAC OUTPUT is asked twice"},
      {head + task + "task: cl=0.5\nask: CARDIAC OUTPUT\n",
       "w, line 5: the same settings as task 1 (line 3)"},
      {head + task + "task: CL=1\n", "w, line 5: the task asks for no result"},
      {head + "ask: CARDIAC OUTPUT\n", "w, line 3: ask: belongs to a task"},
      {head + task + "predict: CARDIAC OUTPUT\n",
       "w, line 5: a prediction is RESULT against normal"},
      {head + task + "predict: CARDIAC OUTPUT against previous\n",
       "w, line 5: the first task has no previous"},
      {head + "task: CL=.5\nask: CARDIAC OUTPUT\ntask: CAP=10000000000\nask: CARDIAC OUTPUT\n"
              "predict: CARDIAC OUTPUT against normal\n",
       "w, line 7: the prediction compares with a computation that fails"},
      {head + task + "title: U\n", "w, line 5: a second title: line"},
      {head + task + "colour: red\n", "w, line 5: a line is a # comment or begins with title:"},
      {"quorvel-worksheet 1\n" + task, "w, line 3: the worksheet has no title: line"},
      {head, "w, line 2: the worksheet has no task: line"},
      {head + "note: caf\xc3\n", "w, line 3: not text"},
      {head + std::string("note: a\0b\n", 10), "w, line 3: not text"},
      {head + "note: " + std::string(240, 'x') + "\n", "w, line 3: longer than 240 bytes"},
      {std::string(65536, '#') + "\n", "w, line 1: the file goes on past 65536 bytes"},
  };
  for (const auto& fault : cases) {
    try {
      // Reading and key making both run, so a fault may come from either. If both accept the text
      // it is read once more, and if that passes too the next line records the failure. An
      // exception of another type is not caught here and fails the test.
      readWorksheet(worksheetKey(readWorksheet(fault.text, "w"), "w").empty() ? "" : fault.text,
                    "w");
      // Cut to 200 characters because one case is a line of 65536 bytes.
      ADD_FAILURE() << "taken: " << fault.text.substr(0, 200);
    } catch (const ArgumentError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.substr(0, fault.message.size()), fault.message);
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
  std::string many = head;
  for (int i = 1; i <= 41; ++i)
    many += "task: VB=" + std::to_string(5000 + i) + "\nask: CARDIAC OUTPUT\n";
  // The inner catch checks the text and throws again, so that the outer macro still sees the
  // exception; without the second throw it would report that nothing was thrown.
  EXPECT_THROW(
      {
        try {
          readWorksheet(many, "w");
        } catch (const ArgumentError& error) {
          EXPECT_STREQ(error.what(), "w, line 83: more than 40 tasks, the most a worksheet holds");
          throw;
        }
      },
      ArgumentError);
  // The program: status 2, nothing written.
  const fs::path bad = fs::temp_directory_path() / "quorvel-bad-worksheet.txt";
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the program starts.
  std::ofstream(bad, std::ios::binary) << head << "task: CX=1\n";
  // Each way of using a worksheet must refuse it alike. The notebook given to --check is one that
  // can be read, which leaves the worksheet as the only fault.
  for (const std::vector<std::string>& output : {std::vector<std::string>{"--sheet"},
                                                 {"--key"},
                                                 {"--check", (fixtures / "ben.csv").string()}}) {
    std::vector<std::string> arguments{"--worksheet", bad.string()};
    arguments.insert(arguments.end(), output.begin(), output.end());
    const testing::PipedRun run = runTable(arguments);
    EXPECT_EQ(run.status, 2) << output[0];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, 15 + bad.string().size() + 10),
              "quorvel-table: " + bad.string() + ", line 3: ");
  }
  fs::remove(bad);
}

// The worksheet's options go together as the usage gives them; anything
// else is one line naming the argument, status 2.
TEST(Worksheet, ItsOptionsAreRefusedOutOfPlace) {
  const std::string file = example.string();
  // The worksheet itself is good in these cases, so a refusal can only come from how the options
  // are combined. The messages are compared as beginnings.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--key"}, "\"--sheet, --key, --check\": need --worksheet FILE"},
      {{"--worksheet", file}, "\"--worksheet\": needs one of --sheet, --key and --check"},
      {{"--worksheet", file, "--key", "--sheet"},
       "\"--sheet\": only one of --sheet, --key and --check"},
      {{"--worksheet", file, "--check"}, "\"--check\": needs one or more notebook files"},
      {{"--worksheet", file, "--sheet", "--csv"},
       "\"--sheet\": is HTML or, with --markdown, Markdown"},
      {{"--worksheet", file, "--key", "CL=.5"}, "\"CL=.5\": scenarios cannot go with --worksheet"},
      {{"--worksheet", file, "--key", "--sweep", "CL=1:2:1"},
       "\"--worksheet\": cannot go with --sweep"},
      {{"--worksheet", file, "--worksheet", file, "--key"},
       "\"--worksheet\": only one --worksheet"},
  };
  for (const auto& [arguments, message] : cases) {
    const testing::PipedRun run = runTable(arguments);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, 15 + message.size()), "quorvel-table: " + message);
  }
}

// What a worksheet file may hold besides its lines: a byte-order mark, CR LF
// line ends, comments and blanks anywhere, notes of the sheet and of a task.
TEST(Worksheet, TheFileTakesWhatEditorsWrite) {
  // Symbols and result names are taken in any case, and blanks around keys, commas and equals
  // signs are dropped. The version line need only be the first line that is neither blank nor a
  // comment.
  const Worksheet sheet = readWorksheet(
      "\xef\xbb\xbf# a comment\r\n\r\nquorvel-worksheet 1\r\n  title:  Two  \r\nnote: first\r\n"
      "task: cl = 1.5 , vb=6000\r\n  # within\r\nnote: of the task\r\nask: volume (systemic)\r\n"
      "predict: VOLUME (SYSTEMIC) against normal\r\n",
      "w");
  EXPECT_EQ(sheet.title, "Two");
  // A note before the first task belongs to the sheet. One after a task line belongs to that task,
  // even with a comment between them.
  EXPECT_EQ(sheet.notes, std::vector<Text>{"first"});
  ASSERT_EQ(sheet.tasks.size(), 1u);
  EXPECT_EQ(sheet.tasks[0].notes, std::vector<Text>{"of the task"});
  // Asked results are kept as positions in the result table, counted from 0, so VOLUME (SYSTEMIC)
  // is 1.
  EXPECT_EQ(sheet.tasks[0].asked, std::vector<std::size_t>{1});
  EXPECT_EQ(worksheetKey(sheet, "w")[0].answer, "up");
}

// RP typed 1.1 and 1.09 are stored apart but shown alike: the teacher is
// warned that a row cannot tell the two tasks apart, and the key still says
// what each one shows.
TEST(Worksheet, TasksThatShowAlikeAreWarnedOf) {
  // The third task, RP=1.2, is the contrast: it shows other digits and must bring no warning.
  const Worksheet sheet = readWorksheet(
      "quorvel-worksheet 1\ntitle: T\ntask: RP=1.1\nask: CARDIAC OUTPUT\ntask: RP=1.09\n"
      "ask: CARDIAC OUTPUT\ntask: RP=1.2\nask: CARDIAC OUTPUT\n",
      "w");
  const std::vector<TaskKey> keys = worksheetKey(sheet, "w");
  // The results differ by one digit though the parameters look the same, because the computation
  // uses the stored value and not the one shown.
  EXPECT_EQ(keys[0].results[0], "4839");
  EXPECT_EQ(keys[1].results[0], "4838");
  EXPECT_EQ(
      lookAlikeWarnings(sheet, keys, "w"),
      std::vector<Text>{
          "w, line 5: task 2 shows the parameters of task 1; a row cannot tell the two apart"});
  const Worksheet leftVentricle = readWorksheet(contentsOf(example), "example");
  EXPECT_EQ(lookAlikeWarnings(leftVentricle, worksheetKey(leftVentricle, "example"), "example"),
            std::vector<Text>{});
}

// A task met by several rows is done when one of them has the key's results;
// a row that meets no task is not part of the worksheet.
TEST(Worksheet, OneRowWithTheKeysResultsIsEnough) {
  const Worksheet sheet = readWorksheet(contentsOf(example), "example");
  const std::vector<TaskKey> keys = worksheetKey(sheet, "example");
  // A notebook row is the shown parameters followed by the results, in the key's order. The
  // parameters decide which task a row meets, and the results decide whether that task is done.
  std::vector<Text> right(keys[0].shown.begin(), keys[0].shown.end());
  right.insert(right.end(), keys[0].results.begin(), keys[0].results.end());
  std::vector<Text> changed = right;
  changed[keys[0].shown.size()] = "3809";  // CARDIAC OUTPUT, after the parameters
  std::vector<Text> other = right;
  other[0] = ".6";
  // The wrong row comes first and the right one last, so a check that stopped at the first row
  // meeting the task would fail here.
  const NotebookCheck both = checkNotebook(sheet, keys, {{changed, other, right}, {}});
  EXPECT_EQ(both.tasks[0].state, TaskState::done);
  EXPECT_EQ(both.done(), 1u);
  // With the right row gone, the same task turns from done to differs, and the detail names the
  // first result with both numbers. Task 2 is met by no row, so it is not yet begun rather than
  // wrong.
  const NotebookCheck wrong = checkNotebook(sheet, keys, {{other, changed}, {}});
  EXPECT_EQ(wrong.tasks[0].state, TaskState::differs);
  EXPECT_EQ(wrong.tasks[0].detail.substr(0, 34), "CARDIAC OUTPUT 3809, the key 3808 ");
  EXPECT_EQ(wrong.tasks[1].state, TaskState::notYet);
  EXPECT_EQ(wrong.done(), 0u);
}

// A class's files in one command: a hand-in file with its predictions, a
// file that is no notebook (named, skipped, status 1 at the end), and the
// others still checked; the gradebook's CSV holds the same.
TEST(Worksheet, TheCheckGoesOnPastAFileThatIsNoNotebook) {
  const fs::path folder = fs::temp_directory_path() / "quorvel-worksheet-check";
  fs::create_directories(folder);
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, the E would be read as part of the \x7f.
  std::ofstream(folder / "garbage.csv", std::ios::binary) << "\x7f"
                                                             "ELF\x01\x02\r\n";
  // Proper CSV, but with a heading of too few columns, so it is refused by its first line just as
  // the garbage is.
  std::ofstream(folder / "columns.csv", std::ios::binary) << "Pass,CARDIAC OUTPUT\r\n0,4828\r\n";
  // One byte more than 1 MiB, the smallest size that is too large.
  std::ofstream(folder / "big.csv", std::ios::binary) << std::string(1024 * 1024 + 1, 'x');
  std::ofstream(folder / "empty.csv", std::ios::binary);
  const std::string handedIn = (fixtures / "ben.csv").string();
  // The order matters: files 1 to 4 are the refused ones and are paired with the reasons below,
  // and file 5 is the empty one. none.csv is never created.
  const std::vector<std::string> files{handedIn,
                                       (folder / "garbage.csv").string(),
                                       (folder / "columns.csv").string(),
                                       (folder / "big.csv").string(),
                                       (folder / "none.csv").string(),
                                       (folder / "empty.csv").string()};
  std::vector<std::string> arguments{"--worksheet", example.string(), "--check"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const testing::PipedRun run = runTable(arguments);
  EXPECT_EQ(run.status, 1);
  // Predictions carry the number of their task, so 3 and 5 are missing. One without an answer
  // still counts in the total, which gives 1 of 3 right.
  EXPECT_NE(run.out.find("  Prediction 1  CARDIAC OUTPUT against normal: down, right\n"
                         "  Prediction 2  VENOUS PRESSURE (PULMONARY) against previous: up, wrong\n"
                         "  Prediction 4  CARDIAC OUTPUT against previous: no answer\n" +
                         handedIn + ": 3 of 5 tasks done, 1 of 3 predictions right\n"),
            std::string::npos)
      << run.out;
  // An empty file is a notebook that no run has written to yet.
  EXPECT_NE(run.out.find(files[5] + ": 0 of 5 tasks done\n"), std::string::npos) << run.out;
  // The class is the two files that could be checked; the four refused ones do not enter its
  // counts.
  EXPECT_NE(run.out.find("Class (2 files): Task 1 done in 1,"), std::string::npos) << run.out;
  const std::string notARow =
      "line 1: not a row of a notebook's " + std::to_string(passLabels().size() + 1) + " columns";
  const std::vector<std::string> reasons{notARow, notARow, "larger than 1 MiB",
                                         "No such file or directory"};
  // Reason i belongs to file i + 1, since file 0 is the good hand-in file.
  for (std::size_t i = 0; i < reasons.size(); ++i)
    EXPECT_NE(run.err.find("quorvel-table: " + files[i + 1] + ": not a notebook (" + reasons[i]),
              std::string::npos)
        << run.err;
  arguments.insert(arguments.begin(), "--csv");
  const testing::PipedRun csv = runTable(arguments);
  EXPECT_EQ(csv.status, 1);
  const std::vector<std::vector<std::string>> grid = testing::readCsv(csv.out);
  // A heading, the two checked files and the class row. A refused file gets no row, only its line
  // on standard error.
  ASSERT_EQ(grid.size(), 4u) << csv.out;
  EXPECT_EQ(grid[0], (std::vector<std::string>{"File", "Task 1", "Task 2", "Task 3", "Task 4",
                                               "Task 5", "Prediction 1", "Prediction 2",
                                               "Prediction 4", "Tasks done"}));
  // The last cell counts only done: three done, one not yet and one that differs give 3. An
  // unanswered prediction is an empty cell, not a wrong one.
  EXPECT_EQ(grid[1], (std::vector<std::string>{handedIn, "done", "not yet", "done", "done",
                                               "differs", "right", "wrong", "", "3"}));
  EXPECT_EQ(grid[2], (std::vector<std::string>{files[5], "not yet", "not yet", "not yet", "not yet",
                                               "not yet", "", "", "", "0"}));
  // Each cell counts the files with done or right in that column, so Ben's differing task 5 and
  // his wrong prediction add 0. Tasks done has no class total.
  EXPECT_EQ(grid[3],
            (std::vector<std::string>{"Class", "1", "0", "1", "1", "0", "1", "0", "0", ""}));
  fs::remove_all(folder);
}

// Markdown for a gradebook and for the sheet: pipe tables, and the teacher's
// words kept from being read as markup.
TEST(Worksheet, MarkdownFormsKeepTheirTables) {
  const testing::PipedRun check = runTable(
      {"--markdown", "--worksheet", example.string(), "--check", (fixtures / "ana.csv").string()});
  ASSERT_EQ(check.status, 0) << check.err;
  EXPECT_NE(check.out.find("| --- | ---: |"), std::string::npos) << check.out;
  // The search starts at the file's name because the folder before it depends on where the sources
  // are. This notebook brings no predictions, so their three cells are empty.
  EXPECT_NE(check.out.find("ana.csv | done | done | done | done | done |  |  |  | 5 |\n"),
            std::string::npos)
      << check.out;
  const testing::PipedRun sheet =
      runTable({"--markdown", "--worksheet", example.string(), "--sheet"});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  // The title line is 52 characters with its line end, so nothing may stand before it.
  EXPECT_EQ(sheet.out.substr(0, 52), "# The left ventricle: a weaker and a stronger heart\n");
  EXPECT_NE(sheet.out.find("## Task 5\n"), std::string::npos);
  // The sheet gives the value to type, 1.1, and not the 1.09 that the screen then shows and the
  // key holds.
  EXPECT_NE(sheet.out.find("- RESISTANCIA (RP), PULMONARY: **1.1**\n"), std::string::npos)
      << sheet.out;
  // The result's cell is left blank for the student to fill in; a number here would give the
  // answer away.
  EXPECT_NE(sheet.out.find("| VOLUME (PULMONARY) |   |\n"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::table
