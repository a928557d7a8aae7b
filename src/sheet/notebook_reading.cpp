#include "sheet/notebook_reading.h"

#include <algorithm>
#include <string>

#include "sheet/csv_reading.h"
#include "sheet/notebook.h"

namespace quorvel {
namespace {

constexpr std::size_t rowWidth = 1 + parameterTable.size() + resultTable.size();

bool isWhole(const Text& cell) {
  return !cell.empty() && cell.size() < 10 &&
         std::all_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A parameter's cell holds a number as the screen writes one.
bool isParameterCell(const Text& cell) {
  return !cell.empty() && cell.find_first_not_of("0123456789.+-E") == Text::npos;
}

Text fault(std::size_t record, std::string_view problem) {
  return "line " + std::to_string(record + 1) + ": " + Text(problem);
}

// The row's sixteen cells in the point form.
std::optional<std::vector<Text>> rowOf(const std::vector<Text>& record, CsvDialect dialect) {
  if (record.size() != rowWidth || !isWhole(record[0])) return std::nullopt;
  std::vector<Text> cells(record.begin() + 1, record.end());
  for (Text& cell : cells) std::replace(cell.begin(), cell.end(), dialect.decimalMark, '.');
  if (!std::all_of(cells.begin(), cells.begin() + parameterTable.size(), isParameterCell))
    return std::nullopt;
  return cells;
}

NotebookReading readAs(const std::vector<std::vector<Text>>& records, CsvDialect dialect) {
  const std::vector<Text> header = notebookHeader();
  NotebookReading reading;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::vector<Text>& record = records[i];
    if (record == header) continue;
    if (!record.empty() && record[0] == predictionMark) {
      if (record.size() != 3 || !isWhole(record[1]) || record[1] == "0") {
        reading.fault = fault(i, "a prediction is Prediction, the task's number, the answer");
        return reading;
      }
      reading.contents.predictions.push_back({std::stoul(record[1]), record[2]});
      continue;
    }
    std::optional<std::vector<Text>> row = rowOf(record, dialect);
    if (!row) {
      reading.fault =
          fault(i, "not a row of a notebook's " + std::to_string(rowWidth) + " columns");
      return reading;
    }
    reading.contents.rows.push_back(std::move(*row));
  }
  return reading;
}

// The text with every line ended by CR LF, as the program writes it: an
// editor or a spreadsheet that saves it again may end lines with LF alone,
// or leave the last one unended.
Text withCrLf(std::string_view text) {
  Text ended;
  ended.reserve(text.size() + text.size() / 64 + 2);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) ended += '\r';
    ended += text[at];
  }
  if (!ended.ends_with('\n')) ended += "\r\n";
  return ended;
}

}  // namespace

NotebookReading readNotebook(std::string_view text) {
  if (text.size() > notebookMaxBytes)
    return {{}, Text("larger than 1 MiB, the most a notebook holds")};
  // A notebook made ready for a student who has not started yet.
  if (text.empty()) return {};
  // The comma form parts its fields with ";", which the point form never writes.
  const std::string_view firstLine = text.substr(0, text.find('\n'));
  const CsvDialect dialect = firstLine.find(';') != std::string_view::npos ? commaCsv : pointCsv;
  const std::vector<std::vector<Text>> records = csvRecords(withCrLf(text), dialect);
  if (records.empty()) return {{}, Text("not CSV as a notebook writes it")};
  return readAs(records, dialect);
}

}  // namespace quorvel
