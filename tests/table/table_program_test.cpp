// quorvel-table run as a teacher runs it: its tables in each format, its
// answers to --help and --version, and one line for every bad argument.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "pictures/screen_texts.h"
#include "sheet/labels.h"
#include "support/csv_reader.h"
#include "support/piped_run.h"
#include "table/result_grid.h"
#include "table/settings.h"

namespace quorvel::table {
namespace {

testing::PipedRun runTable(std::vector<std::string> arguments,
                           const testing::PipedStreams& streams = {}) {
  arguments.insert(arguments.begin(), QUORVEL_TABLE);
  return testing::runPiped(std::move(arguments), {"LC_ALL=C.UTF-8"}, streams);
}

std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::vector<std::string>> trimmedCells(const ResultGrid& grid) {
  std::vector<std::vector<Text>> rows{grid.header};
  rows.insert(rows.end(), grid.rows.begin(), grid.rows.end());
  for (std::vector<Text>& row : rows)
    for (Text& cell : row) cell = trimmed(cell);
  return rows;
}

// Where a label's row stands in a table, or its column in a sweep: after the heading.
std::size_t lineOf(std::string_view label) {
  const std::vector<Text> labels = passLabels();
  return 1 +
         static_cast<std::size_t>(std::find(labels.begin(), labels.end(), label) - labels.begin());
}

TEST(TableProgram, CsvReadsBackToTheTablesTexts) {
  const std::vector<std::string> names = {"CL=.5,VB=6000", "CL=-1", "CAP=10000000000"};
  const testing::PipedRun run = runTable({"--csv", names[0], names[1], names[2]});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::vector<std::string>> csv = testing::readCsv(run.out);
  std::vector<Scenario> scenarios;
  for (const std::string& name : names) scenarios.push_back({name, parseSettings(name, name)});
  EXPECT_EQ(csv, trimmedCells(scenarioGrid(scenarios)));
  ASSERT_EQ(csv.size(), 1 + passLabels().size());
  EXPECT_EQ(csv[0], (std::vector<std::string>{"", "normal", names[0], names[1], names[2]}));
  EXPECT_EQ(csv[lineOf("CARDIAC OUTPUT")],
            (std::vector<std::string>{"CARDIAC OUTPUT", "4828", "4150", "10359",
                                      "Error 11  at pgm-ctr: 20"}));
  EXPECT_EQ(csv[lineOf("VOLUME (PULMONARY)")][3], "-2857");
}

TEST(TableProgram, SweepCsvHasARowPerStepAndMarksTheZeroStep) {
  const testing::PipedRun run = runTable({"--csv", "--sweep", "CL=-.5:.5:.5,RS=2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::vector<std::string>> csv = testing::readCsv(run.out);
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[0][0], "CL typed");
  EXPECT_EQ(csv[0][1], "LEFT VENTR. (CL)");
  for (const std::vector<std::string>& row : csv) EXPECT_EQ(row.size(), 1 + passLabels().size());
  EXPECT_EQ(csv[1][0], "-.5");
  EXPECT_EQ(csv[2][0], "0 (keeps normal)");
  EXPECT_EQ(csv[2][1], "1");
  EXPECT_EQ(csv[2][lineOf("CARDIAC OUTPUT")], "4349");  // the normal contractility with RS=2
  EXPECT_EQ(csv[3][lineOf("RESISTANCE (RS)")], "2");
}

TEST(TableProgram, AlignedAndMarkdownTablesHoldTheSameCells) {
  const testing::PipedRun aligned = runTable({"VB=5500.3"});
  ASSERT_EQ(aligned.status, 0) << aligned.err;
  EXPECT_NE(aligned.out.find("\nBLOOD VOLUME (VB)               5500    5500.2998046875\n"),
            std::string::npos)
      << aligned.out;
  const testing::PipedRun markdown = runTable({"--markdown", "VB=5500.3"});
  ASSERT_EQ(markdown.status, 0) << markdown.err;
  EXPECT_EQ(markdown.out.substr(0, markdown.out.find('\n', markdown.out.find('\n') + 1)),
            "|  | normal | VB=5500.3 |\n| --- | ---: | ---: |");
  EXPECT_NE(markdown.out.find("\n| BLOOD VOLUME (VB) | 5500 | 5500.2998046875 |\n"),
            std::string::npos);
}

TEST(TableProgram, HelpShowsExamplesAndVersionTheVersion) {
  const testing::PipedRun help = runTable({"CL=.5", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Examples:\n  quorvel-table "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("  CAP  ARTERIAL CAPAC., PULMONARY\n"), std::string::npos) << help.out;
  const testing::PipedRun version = runTable({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quorvel-table " + std::string(screenText::version) + "\n");
}

TEST(TableProgram, EachBadArgumentIsOneLineNamingItAndNothingElse) {
  const struct {
    std::vector<std::string> arguments;
    std::string named;  // the argument the message quotes
  } cases[] = {
      {{"XX=1"}, "XX=1"},                               // unknown symbol
      {{"CL"}, "CL"},                                   // no '='
      {{"CL=1a"}, "CL=1a"},                             // a character the entry editor refuses
      {{"CL=.5,CL=2"}, "CL=.5,CL=2"},                   // a symbol twice
      {{"CL=.5,"}, "CL=.5,"},                           // an empty setting
      {{"--colour"}, "--colour"},                       // unknown option
      {{"--csv", "--markdown"}, "--markdown"},          // two formats
      {{"--sweep"}, "--sweep"},                         // an option without its value
      {{"--sweep=CL=1:2"}, "CL=1:2"},                   // not FROM:TO:STEP
      {{"--sweep=CL=1:2:0"}, "CL=1:2:0"},               // zero step
      {{"--sweep=CL=1:2:-1"}, "CL=1:2:-1"},             // negative step
      {{"--sweep=CL=2:1:.5"}, "CL=2:1:.5"},             // TO before FROM
      {{"--sweep", "CL=0:1:.00001"}, "CL=0:1:.00001"},  // more than 10,000 values
      {{"--sweep=CL=1e3:2000:1"}, "CL=1e3:2000:1"},     // not a plain decimal
      {{"--sweep=VB=123456789012345678:123456789012345679:.5"},
       "VB=123456789012345678:123456789012345679:.5"},   // a value of 19 digits
      {{"--sweep=CL=1:2:1,CL=3"}, "CL=1:2:1,CL=3"},      // swept and fixed
      {{"--sweep=CL=1:2:1", "RS=2"}, "RS=2"},            // a sweep with scenarios
      {{"--svg", "chart.svg", "CL=2"}, "--svg"},         // a chart without a sweep
      {{"--decimal-comma", "CL=2"}, "--decimal-comma"},  // a form of CSV without --csv
      {{"--notebook", "lab1.csv"}, "--notebook"},        // a notebook's chart without --svg
      {{"--notebook=lab1.csv", "--svg=c.svg", "CL=2"}, "--notebook"},         // and a scenario
      {{"--notebook=lab1.csv", "--svg=c.svg", "--csv"}, "--notebook"},        // and a table's form
      {{"--across", "CL"}, "--across"},                                       // without a notebook
      {{"--notebook=a", "--svg=c.svg", "--across=XX"}, "--across=XX"},        // unknown symbol
      {{"--notebook=a", "--svg=c.svg", "--show=8"}, "--show=8"},              // no such result
      {{"--notebook=a", "--svg=c.svg", "--show=1", "--show=2"}, "--show=2"},  // twice
  };
  for (const auto& [arguments, named] : cases) {
    const testing::PipedRun run = runTable(arguments);
    EXPECT_EQ(run.status, 2) << named;
    EXPECT_EQ(run.out, "") << named;
    EXPECT_EQ(run.err.rfind("quorvel-table: \"" + named + "\": ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

// The bound counts the values typed, as --help says: 10,000 of them (9,999
// steps) are taken, one more is not.
TEST(TableProgram, ASweepTypesAtMost10000Values) {
  const testing::PipedRun most = runTable({"--csv", "--sweep", "CL=0:9999:1"});
  ASSERT_EQ(most.status, 0) << most.err;
  EXPECT_EQ(testing::readCsv(most.out).size(), 1u + 10'000u);
  const testing::PipedRun over = runTable({"--sweep", "CL=0:10000:1"});
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(over.err, "quorvel-table: \"CL=0:10000:1\": more than 10000 values\n");
  EXPECT_NE(runTable({"--help"}).out.find("(at most 10000 values)"), std::string::npos);
}

// Standard output that cannot be written (a full disk, or none at all)
// fails the run, whatever was asked.
TEST(TableProgram, AnOutputThatCannotBeWrittenIsAFailure) {
  testing::PipedStreams full, closed;
  full.outputFile = "/dev/full";
  closed.outputClosed = true;
  for (const testing::PipedStreams& streams : {full, closed})
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"CL=.5"}, {"--help"}, {"--version"}}) {
      const testing::PipedRun run = runTable(arguments, streams);
      EXPECT_EQ(run.status, 1) << arguments[0] << streams.outputClosed;
      EXPECT_EQ(run.err, "quorvel-table: the table could not be written\n") << arguments[0];
    }
}

// A chart file that cannot be written fails the run too, saying why as the
// system does; one that cannot be opened is refused before the table is printed.
TEST(TableProgram, AChartThatCannotBeWrittenIsAFailureSayingWhy) {
  const struct {
    std::string file;
    std::string why;
    bool tablePrinted;
  } cases[] = {
      {"/dev/full", "No space left on device", true},
      {"/", "Is a directory", false},
      {"/nonexistent/folder/chart.svg", "No such file or directory", false},
  };
  for (const auto& [file, why, tablePrinted] : cases) {
    const testing::PipedRun run = runTable({"--svg", file, "--sweep=CL=1:2:1"});
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_EQ(run.err, "quorvel-table: \"" + file + "\": " + why + "\n");
    EXPECT_EQ(run.out.empty(), !tablePrinted) << file;
  }
}

// The files in a folder, by name.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A chart cut short (here by a file size limit, as a full disk cuts it) leaves
// the chart that was there whole, or no file where there was none: nothing of
// the new one stays. A written chart replaces the old one, keeping its mode.
TEST(TableProgram, AChartCutShortLeavesTheOldChartAndNoPartOfTheNew) {
  const std::filesystem::path folder =
      ::testing::TempDir() + "quorvel-chart-cut-short-" + std::to_string(::getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const std::string old = (folder / "old.svg").string(), fresh = (folder / "new.svg").string();
  std::ofstream(old) << "the chart of last week\n";
  std::filesystem::permissions(old, std::filesystem::perms::owner_read |
                                        std::filesystem::perms::owner_write |
                                        std::filesystem::perms::group_read);
  testing::PipedStreams tableAside;
  tableAside.outputFile = "/dev/null";
  // The limit's signal is ignored, so that the write fails instead (as on a full disk).
  const auto cutShort = [&](const std::string& chart) {
    return testing::runPiped({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$@\"", "sh",
                              QUORVEL_TABLE, "--svg", chart, "--sweep=CL=1:2:1"},
                             {"LC_ALL=C.UTF-8"}, tableAside);
  };
  for (const std::string& chart : {old, fresh}) {
    const testing::PipedRun run = cutShort(chart);
    EXPECT_EQ(run.status, 1) << chart;
    EXPECT_EQ(run.err, "quorvel-table: \"" + chart + "\": File too large\n");
  }
  EXPECT_EQ(contentsOf(old), "the chart of last week\n");
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{"old.svg"});

  ASSERT_EQ(runTable({"--svg", old, "--sweep=CL=1:2:1"}, tableAside).status, 0);
  EXPECT_EQ(contentsOf(old).rfind("<?xml", 0), 0u);
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{"old.svg"});
  EXPECT_EQ(std::filesystem::status(old).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  std::filesystem::remove_all(folder);
}

// A FIFO is written into as it stands, for the reader waiting on it.
TEST(TableProgram, AChartIntoAFifoReachesItsReader) {
  const std::string fifo =
      ::testing::TempDir() + "quorvel-chart-fifo-" + std::to_string(::getpid());
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] { read = contentsOf(fifo); });
  EXPECT_EQ(runTable({"--svg", fifo, "--sweep=CL=1:2:1"}).status, 0);
  reader.join();
  EXPECT_EQ(read.rfind("<?xml", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  std::filesystem::remove(fifo);
}

// Started without standard output, the table goes to /dev/null, not into
// the chart file that would otherwise take descriptor 1; the chart is still
// written, and the lost table fails the run.
TEST(TableProgram, AClosedStandardOutputLeavesTheChartItsOwnFile) {
  const std::string alone = ::testing::TempDir() + "quorvel-chart-alone.svg";
  const std::string closed = ::testing::TempDir() + "quorvel-chart-closed.svg";
  ASSERT_EQ(runTable({"--svg", alone, "--sweep=CL=1:2:1"}).status, 0);
  testing::PipedStreams noOutput;
  noOutput.outputClosed = true;
  EXPECT_EQ(runTable({"--svg", closed, "--sweep=CL=1:2:1"}, noOutput).status, 1);
  EXPECT_EQ(contentsOf(closed), contentsOf(alone));
  std::remove(alone.c_str());
  std::remove(closed.c_str());
}

}  // namespace
}  // namespace quorvel::table
