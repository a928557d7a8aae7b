#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/result_grid.h"
#include "table/sweep.h"

namespace quorvel::table {

enum class Format { aligned, csv, markdown };

// What a worksheet (--worksheet FILE) is asked for.
enum class WorksheetOutput { none, sheet, key, check };

// What the command line asks for.
struct Request {
  bool help = false;
  bool version = false;
  // Unlisted: the screen's layout for scripts and tests (sheet/screen_facts.h).
  bool facts = false;
  Format format = Format::aligned;
  bool decimalComma = false;  // the CSV of comma-decimal spreadsheets
  std::optional<std::string> svgFile;
  std::vector<Scenario> scenarios;
  std::optional<Sweep> sweep;
  std::optional<std::string> worksheetFile;
  WorksheetOutput worksheetOutput = WorksheetOutput::none;
  std::vector<std::string> checkedNotebooks;  // what --check checks
  // A notebook's file to chart instead, across its column `across` (0 the
  // Pass, 1 to 9 a parameter), of one result (an index into resultTable) or all.
  std::optional<std::string> notebookFile;
  std::optional<std::size_t> across;
  std::optional<std::size_t> result;
};

// The arguments after the program's name. --help, --version and --facts win
// over everything else; any other fault is an ArgumentError naming the argument.
Request parseRequest(const std::vector<std::string_view>& arguments);

}  // namespace quorvel::table
