#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::testing {

// Records of RFC 4180 text: fields split at commas, records at CRLF, a quoted
// field taking commas, line ends and doubled quotes as they are. Empty when the
// text breaks the rules (a bare LF, a quote inside an unquoted field, an
// unclosed quote, no CRLF after the last record).
inline std::vector<std::vector<std::string>> readCsv(std::string_view text) {
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  std::size_t at = 0;
  bool quoted = false;
  while (at < text.size()) {
    const char c = text[at++];
    std::string& field = records.back().back();
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (at < text.size() && text[at] == '"') {
        field += '"';
        ++at;
      } else {
        quoted = false;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == ',') {
      records.back().emplace_back();
    } else if (c == '\r' && at < text.size() && text[at] == '\n') {
      ++at;
      records.emplace_back(1);
    } else if (c == '"' || c == '\r' || c == '\n') {
      return {};
    } else {
      field += c;
    }
  }
  if (quoted || records.back() != std::vector<std::string>(1)) return {};
  records.pop_back();
  return records;
}

}  // namespace quorvel::testing
