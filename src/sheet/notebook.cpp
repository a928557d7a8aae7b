#include "sheet/notebook.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sheet/csv_reading.h"
#include "sheet/labels.h"

namespace quorvel {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// What a spreadsheet reads as a formula: "=", "@", or a sign before anything
// but a number ("-.5" and "-5E-002" are numbers, "-A1" is not).
bool isFormulaLike(const Text& cell) {
  const Text text = trimmed(cell);
  if (text.empty()) return false;
  if (text[0] == '=' || text[0] == '@') return true;
  if (text[0] != '+' && text[0] != '-') return false;
  const std::size_t digit = text.size() > 1 && text[1] == '.' ? 2 : 1;
  return digit >= text.size() || !isDigit(text[digit]);
}

bool isPrintable(const Text& cell) {
  return std::all_of(cell.begin(), cell.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// The Pass, the nine parameters and the seven results.
constexpr std::size_t rowWidth = 1 + parameterTable.size() + resultTable.size();

bool isRow(const std::vector<Text>& cells) {
  return cells.size() == rowWidth && std::all_of(cells.begin(), cells.end(), isPrintable) &&
         std::none_of(cells.begin(), cells.end(), isFormulaLike);
}

std::vector<std::vector<Text>> headed(std::vector<std::vector<Text>> rows) {
  const std::vector<Text> header = notebookHeader();
  if (rows.empty() || rows.front() != header) rows.insert(rows.begin(), header);
  return rows;
}

}  // namespace

std::vector<Text> notebookHeader() {
  std::vector<Text> header = passLabels();
  header.insert(header.begin(), Text(passHeading));
  return header;
}

std::size_t forEachNotebookRow(std::string_view pointText,
                               const std::function<void(const std::vector<Text>&)>& take) {
  const std::vector<Text> header = notebookHeader();
  std::size_t leftOut = 0;
  for (std::size_t at = 0; at < pointText.size();) {
    const std::size_t end = std::min(pointText.find('\n', at), pointText.size());
    std::string_view line = pointText.substr(at, end - at);
    at = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    const std::vector<std::vector<Text>> records = csvRecords(Text(line) + "\r\n", pointCsv);
    if (records.size() == 1 && records.front() == header) continue;
    if (records.size() == 1 && isRow(records.front()))
      take(records.front());
    else
      ++leftOut;
  }
  return leftOut;
}

std::vector<std::vector<Text>> notebookRows(std::string_view pointText) {
  std::vector<std::vector<Text>> rows{notebookHeader()};
  forEachNotebookRow(pointText, [&rows](const std::vector<Text>& row) { rows.push_back(row); });
  return rows;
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
  Text text = csvRecord(notebookHeader(), dialect);
  forEachNotebookRow(pointText,
                     [&](const std::vector<Text>& row) { text += csvRecord(row, dialect); });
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
