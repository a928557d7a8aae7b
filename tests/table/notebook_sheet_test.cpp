// The notebook kept as its point-form file and read back for the page: the
// records read as written, the comma form as the notebook would have written
// it, the header put back where a notebook was emptied in mid-run, and its
// chart (well-formed, one point per row shown, a gap for a failed pass).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "sheet/csv_reading.h"
#include "sheet/notebook.h"
#include "svg_queries.h"
#include "table/notebook_chart.h"

namespace quorvel {
namespace {

// A notebook file in memory.
struct TextFile final : NotebookFile {
  bool startedEmpty() const override { return text.empty(); }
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

TEST(NotebookSheet, PutsTheHeaderBackBeforeRowsAlone) {
  const std::string kept = notebookText(pointCsv);
  const std::string rowsAlone = kept.substr(kept.find("\r\n") + 2);
  EXPECT_EQ(notebookCsv(rowsAlone, pointCsv), kept);
  EXPECT_EQ(notebookCsv("", pointCsv), csvRecord(notebookHeader(), pointCsv));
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
    EXPECT_EQ(table::xpath(svg, "count(" + panels + "[1]/*[local-name()='circle'])"), "4");
    EXPECT_EQ(table::xpath(svg, "count(" + panels + "[1]/*[@class='normal'])"),
              across == 0 ? "1" : "2");
    EXPECT_EQ(
        table::xpath(svg, "count(//*[local-name()='text'][starts-with(., '  Pass 2: Error 11')])"),
        "2");
  }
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
