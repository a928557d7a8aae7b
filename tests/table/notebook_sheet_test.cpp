// The notebook kept as its point-form file and read back for the page: the
// records read as written, the comma form as the notebook would have written
// it, the header put back where a notebook was emptied in mid-run, and its
// chart (well-formed, one point per row shown, a gap for a failed pass).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sheet/csv_reading.h"
#include "sheet/notebook.h"
#include "svg_queries.h"
#include "table/notebook_chart.h"
#include "table/settings.h"

namespace quorvel {
namespace {

// A notebook file in memory.
struct TextFile final : NotebookFile {
  FileEnd end() const override { return text.empty() ? FileEnd::empty : FileEnd::lineEnded; }
  void append(std::string_view bytes) override { text += bytes; }
  std::string text;
};

// Two equilibria and a failed pass, as the program notes them.
std::string notebookText(CsvDialect dialect) {
  TextFile file;
  Notebook notebook(file, dialect);
  ParameterSet parameters;
  setDefaults(parameters);
  CirculationState state;
  computeEquilibrium(parameters, state);
  notebook.recordShown(parameters, state);
  parameters.leftContractility *= 2.5f;
  computeEquilibrium(parameters, state);
  notebook.recordShown(parameters, state);
  notebook.recordFailed(parameters, RunTimeError(ErrorNumber::divisionByZero, statement(20)));
  return file.text;
}

TEST(CsvReading, ReadsBackWhatCsvRecordWrites) {
  const std::vector<std::vector<Text>> records = {
      {"a", "b c", ""}, {"x,y", "say \"so\"", "two\r\nlines"}, {"1.5", "-.5E+003"}};
  for (const CsvDialect dialect : {pointCsv, commaCsv}) {
    Text text;
    for (const auto& record : records) text += csvRecord(record, dialect);
    std::vector<std::vector<Text>> expected = records;
    if (dialect.decimalMark == ',') expected[2] = {"1,5", "-,5E+003"};
    EXPECT_EQ(csvRecords(text, dialect), expected) << text;
  }
}

// Files written before commas were quoted in the comma form read as they did.
TEST(CsvReading, ReadsTheCommaFormQuotedOrNot) {
  const std::vector<std::vector<Text>> expected = {{"1", "5,3", "-,5E+003", "CL=.5,VB=6000"}};
  EXPECT_EQ(csvRecords("1;5,3;-,5E+003;\"CL=.5,VB=6000\"\r\n", commaCsv), expected);
  EXPECT_EQ(csvRecords("1;\"5,3\";\"-,5E+003\";\"CL=.5,VB=6000\"\r\n", commaCsv), expected);
}

TEST(CsvReading, RefusesTextThatBreaksTheRules) {
  for (const std::string_view text : {"a,b", "a\nb\r\n", "a\"b\r\n", "\"open\r\n", "a\rb\r\n"})
    EXPECT_TRUE(csvRecords(text, pointCsv).empty()) << text;
}

TEST(NotebookSheet, GivesEitherFormOfTheFileKept) {
  const std::string kept = notebookText(pointCsv);
  EXPECT_EQ(notebookCsv(kept, pointCsv), kept);
  EXPECT_EQ(notebookCsv(kept, commaCsv), notebookText(commaCsv));
  const auto rows = notebookRows(kept);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], notebookHeader());
  EXPECT_EQ(rows[2][0], "1");
  EXPECT_EQ(rows[2][1], "2.5");
  EXPECT_EQ(rows[3].back(), "Error 11  at pgm-ctr: 20");
}

// A notebook's file read in either form, the comma form also as it was
// written before its commas were quoted.
TEST(NotebookSheet, ReadsAFileInEitherFormAsThePointForm) {
  const auto rows = notebookRows(notebookText(pointCsv));
  std::string unquoted = notebookText(commaCsv);
  std::erase(unquoted, '"');
  for (const std::string& text : {notebookText(pointCsv), notebookText(commaCsv), unquoted})
    EXPECT_EQ(notebookFileRows(text), rows) << text;
}

TEST(NotebookSheet, PutsTheHeaderBackBeforeRowsAlone) {
  const std::string kept = notebookText(pointCsv);
  const std::string rowsAlone = kept.substr(kept.find("\r\n") + 2);
  EXPECT_EQ(notebookCsv(rowsAlone, pointCsv), kept);
  EXPECT_EQ(notebookCsv("", pointCsv), csvRecord(notebookHeader(), pointCsv));
}

// Stored lines that are no rows of the program's are left out one by one,
// counted; the rows around them stay, LF-ended ones too.
TEST(NotebookSheet, LeavesOutEachLineThatIsNoRowOfTheProgram) {
  const std::string kept = notebookText(pointCsv);
  const std::string header = kept.substr(0, kept.find("\r\n") + 2);
  const std::string first =
      kept.substr(header.size(), kept.find("\r\n", header.size()) + 2 - header.size());
  const std::string row = first.substr(first.find(','));  // a row without its Pass
  // The cell after the Pass, made `cell`.
  const auto with = [&](const std::string& cell) {
    return "7," + cell + row.substr(row.find(',', 1));
  };
  for (const char* number : {"-.5", "-5E-002", "+2", "0 (keeps normal)"}) {
    const std::string line = with(number);
    EXPECT_EQ(notebookRows(line).size(), 2u) << line;
    EXPECT_EQ(forEachNotebookRow(line, [](const auto&) {}), 0u) << line;
  }
  std::string text = header + first;
  std::string good = header + first;
  for (const std::string& bad :
       {with("=1+1"), with("@SUM(A1)"), with("-A1"), with("+"), with("stray\"quote"),
        with("\"open"), with("a\x01b"), with("\xc3\xa9"), std::string("1,2,3\r\n"), with("1,2")}) {
    text += bad;
    text += first.substr(0, first.size() - 2) + "\n";
    good += first;
  }
  EXPECT_EQ(forEachNotebookRow(text, [](const auto&) {}), 10u);
  EXPECT_EQ(notebookCsv(text, pointCsv), good);
}

// The chart of the notebook's rows, written into the chart folder; its path.
std::string chartFile(const std::string& kept, std::size_t across,
                      std::optional<std::size_t> result, const std::string& name) {
  const std::string folder = QUORVEL_CHART_FOLDER;
  ::mkdir(folder.c_str(), 0755);
  const std::string path = folder + "/" + name + ".svg";
  std::ofstream(path) << table::chartSvg(table::notebookChart(notebookRows(kept), across, result));
  return path;
}

TEST(NotebookChart, HasOnePointPerRowShownAndAGapForTheFailedPass) {
  // Two runs of three passes, as the notebook keeps them: the header once.
  const std::string run = notebookText(pointCsv);
  const std::string kept = run + run.substr(run.find("\r\n") + 2);
  const std::string panels = "//*[local-name()='g'][@class='panel']";
  for (const auto& [across, result, count] : {std::tuple{0u, std::optional<std::size_t>(), 7},
                                              std::tuple{1u, std::optional<std::size_t>(3), 1}}) {
    const std::string svg = chartFile(kept, across, result, "notebook-" + std::to_string(across));
    table::expectWellFormed(svg);
    EXPECT_EQ(table::xpath(svg, "count(" + panels + ")"), std::to_string(count));
    // Four rows computed in each panel, the two failed ones named in the key.
    EXPECT_EQ(table::xpath(svg, "count(" + panels +
                                    "[1]/*[local-name()='circle' or local-name()='polygon'])"),
              "4");
    EXPECT_EQ(table::xpath(svg, "count(" + panels + "[1]/*[@class='normal'])"),
              across == 0 ? "1" : "2");
    EXPECT_EQ(
        table::xpath(svg, "count(//*[local-name()='text'][starts-with(., '  Pass 2: Error 11')])"),
        "2");
  }
}

// A notebook of one run, a pass for each of the settings (as typed in a
// table program's scenario).
std::string notebookOf(const std::vector<std::string_view>& passes) {
  TextFile file;
  Notebook notebook(file, pointCsv);
  for (const std::string_view settings : passes) {
    const ParameterSet parameters = table::parametersOf(table::parseSettings(settings, settings));
    CirculationState state;
    computeEquilibrium(parameters, state);
    notebook.recordShown(parameters, state);
  }
  return file.text;
}

// The lines of a chart's first panel, and the names in its key.
struct Drawn {
  std::string lines;
  std::string names;
};
Drawn drawn(const std::string& svg) {
  const std::string panel = "(//*[local-name()='g'][@class='panel'])[1]";
  // The key's texts that follow a line's sample (a marker, or a line unmarked).
  const std::string names =
      "/*/*[local-name()='text'][preceding-sibling::*[1][local-name()='polygon' or "
      "local-name()='circle' or local-name()='path' or local-name()='polyline']]";
  std::string named;
  for (int i = 1;; ++i) {
    const std::string name =
        table::xpath(svg, "string((" + names + ")[" + std::to_string(i) + "])");
    if (name.empty()) break;
    named += (named.empty() ? "" : "|") + name;
  }
  return {table::xpath(svg, "count(" + panel + "/*[@class='steps'])"), named};
}

// Contractility .5, 1 and 1.5 at RS=1, then at RS=2: across CL, a line for
// each resistance, named by it; across the Pass, the one run's line.
TEST(NotebookChart, DrawsALinePerGroupNamedByWhatSetsItApart) {
  const std::string kept =
      notebookOf({"CL=.5", "CL=1", "CL=1.5", "CL=.5,RS=2", "CL=1,RS=2", "CL=1.5,RS=2"});
  const struct {
    std::size_t across;
    std::string lines, names;
  } cases[] = {{1, "2", "RS=1|RS=2"}, {0, "1", "Run 1"}, {3, "3", "CL=.5|CL=1|CL=1.5"}};
  for (const auto& [across, lines, names] : cases) {
    const std::string svg = chartFile(kept, across, 0, "groups-" + std::to_string(across));
    table::expectWellFormed(svg);
    const Drawn seen = drawn(svg);
    EXPECT_EQ(seen.lines, lines) << across;
    EXPECT_EQ(seen.names, names) << across;
  }
  // Lines alone are named by their settings apart from the normal values.
  EXPECT_EQ(drawn(chartFile(notebookOf({"CL=.5,VB=6000", "CL=2,VB=6000"}), 1, 0, "alone")).names,
            "VB=6000");
  EXPECT_EQ(drawn(chartFile(notebookOf({"CL=.5", "CL=2"}), 1, 0, "normal")).names,
            "the normal values");
}

// The table program draws a notebook file's chart, in either form, by the
// page's own code: the same bytes as the page's chart of the rows it keeps.
TEST(NotebookChart, FromTheTableProgramIsThePagesChart) {
  const std::string kept =
      notebookOf({"CL=.5", "CL=1", "CL=1.5", "CL=.5,RS=2", "CL=1,RS=2", "CL=1.5,RS=2"});
  const std::string folder = QUORVEL_CHART_FOLDER;
  ::mkdir(folder.c_str(), 0755);
  for (const CsvDialect dialect : {pointCsv, commaCsv}) {
    const std::string notebook = folder + "/six-rows-" + dialect.separator + ".csv";
    std::ofstream(notebook, std::ios::binary) << notebookCsv(kept, dialect);
    const std::string chart = folder + "/six-rows-drawn.svg";
    const testing::PipedRun run =
        table::runTool({QUORVEL_TABLE, "--notebook", notebook, "--across", "cl", "--show",
                        "cardiac output", "--svg", chart});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    std::ifstream drawn(chart, std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(drawn), {}};
    EXPECT_EQ(svg, table::chartSvg(table::notebookChart(notebookRows(kept), 1, 0)));
  }
}

// Past the lines that can be told apart, the rest are drawn and counted.
TEST(NotebookChart, CountsTheLinesPastThoseToldApart) {
  std::vector<std::string> settings;
  for (const char* resistance : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"})
    for (const char* contractility : {"CL=.5,RS=", "CL=1,RS="})
      settings.push_back(contractility + std::string(resistance));
  const std::string svg =
      chartFile(notebookOf({settings.begin(), settings.end()}), 1, 0, "eleven-lines");
  const Drawn seen = drawn(svg);
  EXPECT_EQ(seen.lines, "11");
  EXPECT_EQ(seen.names, "RS=1|RS=2|RS=3|RS=4|RS=5|RS=6|RS=7|RS=8|3 more lines, drawn thin");
  // Each of the eight its own dashes; the rest solid.
  EXPECT_EQ(table::xpath(svg,
                         "count(//*[@class='steps'][not(ancestor::*[@class='panel'])]"
                         "[not(@stroke-dasharray)])"),
            "2");
}

// An empty notebook (a first visit, or one just cleared) draws empty panels:
// every coordinate a number.
TEST(NotebookChart, OfAnEmptyNotebookHasEmptyPanels) {
  for (const std::size_t across : {0u, 1u}) {
    const std::string svg = table::chartSvg(table::notebookChart({}, across, std::nullopt));
    EXPECT_EQ(svg.find("nan"), std::string::npos) << across;
    EXPECT_EQ(svg.find("inf"), std::string::npos) << across;
    EXPECT_EQ(svg.find("<circle"), svg.rfind("<circle")) << "only the key's circle";
  }
}

}  // namespace
}  // namespace quorvel
