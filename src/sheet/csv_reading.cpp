/*
 * Parses CSV in one pass: csvRecords hands readRecord a shared position, which each call moves
 * past one record and its CRLF, until the text is used up or a record fails. One failure discards
 * the records read before it too.
 */
#include "sheet/csv_reading.h"

namespace quorvel {
namespace {

// Reads one record from `at`; false when the text breaks the rules there.
bool readRecord(std::string_view text, std::size_t& at, char separator, std::vector<Text>& fields) {
  fields.assign(1, Text());
  bool quoted = false;
  while (at < text.size()) {
    const char c = text[at++];
    Text& field = fields.back();
    if (quoted) {
      if (c != '"')
        field += c;
      else if (at < text.size() && text[at] == '"')
        field += text[at++];
      else
        quoted = false;
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == separator) {
      fields.emplace_back();
    } else if (c == '\r' && at < text.size() && text[at] == '\n') {
      ++at;
      return true;
    } else if (c == '"' || c == '\r' || c == '\n') {
      return false;
    } else {
      field += c;
    }
  }
  // Only a CRLF outside quotes ends a record, so text that runs out first, such as "a,b" alone,
  // fails here.
  return false;
}

}  // namespace

std::vector<std::vector<Text>> csvRecords(std::string_view text, CsvDialect dialect) {
  std::vector<std::vector<Text>> records;
  for (std::size_t at = 0; at < text.size();) {
    if (!readRecord(text, at, dialect.separator, records.emplace_back())) return {};
  }
  return records;
}

}  // namespace quorvel
