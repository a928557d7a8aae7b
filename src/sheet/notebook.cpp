#include "sheet/notebook.h"

#include <string>
#include <utility>
#include <vector>

#include "sheet/csv_reading.h"
#include "sheet/labels.h"

namespace quorvel {

std::vector<Text> notebookHeader() {
  std::vector<Text> header = passLabels();
  header.insert(header.begin(), Text(passHeading));
  return header;
}

namespace {

std::vector<std::vector<Text>> headed(std::vector<std::vector<Text>> rows) {
  const std::vector<Text> header = notebookHeader();
  if (rows.empty() || rows.front() != header) rows.insert(rows.begin(), header);
  return rows;
}

}  // namespace

std::vector<std::vector<Text>> notebookRows(std::string_view pointText) {
  return headed(csvRecords(pointText, pointCsv));
}

// The comma form is told by its header's first separator.
std::vector<std::vector<Text>> notebookFileRows(std::string_view text) {
  if (!text.starts_with(Text(passHeading) + commaCsv.separator)) return notebookRows(text);
  std::vector<std::vector<Text>> rows = csvRecords(text, commaCsv);
  for (std::vector<Text>& row : rows)
    for (Text& cell : row) cell = withDecimalPoint(std::move(cell), commaCsv);
  return headed(std::move(rows));
}

Text notebookCsv(std::string_view pointText, CsvDialect dialect) {
  Text text;
  for (const std::vector<Text>& row : notebookRows(pointText)) text += csvRecord(row, dialect);
  return text;
}

void Notebook::recordShown(const ParameterSet& parameters, const CirculationState& state) {
  record(shownOutcome(parameters, state));
}

void Notebook::recordFailed(const ParameterSet& parameters, const RunTimeError& error) {
  record(failedOutcome(parameters, error));
}

// Header and first record in one write, so that a run ended at the title
// leaves a file that the next run still heads. A record of no cells is the
// line end alone.
void Notebook::record(const Outcome& outcome) {
  Text bytes;
  if (pass_ == 0) {
    const FileEnd end = file_.end();
    if (end == FileEnd::empty) bytes = csvRecord(notebookHeader(), dialect_);
    if (end == FileEnd::midLine) bytes = csvRecord({}, dialect_);
  }
  std::vector<Text> cells = outcomeCells(outcome);
  cells.insert(cells.begin(), std::to_string(pass_++));
  file_.append(bytes + csvRecord(cells, dialect_));
}

}  // namespace quorvel
