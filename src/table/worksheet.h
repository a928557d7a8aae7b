#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "console/text.h"
#include "table/settings.h"

namespace quorvel::table {

// The limits of a worksheet file, as the manual page gives them.
inline constexpr std::size_t worksheetMaxBytes = 64 * 1024;
inline constexpr std::size_t worksheetMaxLineBytes = 240;
inline constexpr std::size_t worksheetMaxTasks = 40;
inline constexpr int worksheetVersion = 1;

// "Will RESULT go up, go down or stay the same?", against the normal values
// or against the task before.
struct Prediction {
  std::size_t result;  // an index into resultTable
  bool againstPrevious;
  int line;
};

struct Task {
  int line;
  Text settingsText;  // as the worksheet writes it: the table's SCENARIO syntax
  std::vector<Setting> settings;
  std::vector<Text> notes;
  std::vector<std::size_t> asked;  // indices into resultTable, in the worksheet's order
  std::optional<Prediction> prediction;
};

struct Worksheet {
  Text title;
  std::vector<Text> notes;
  std::vector<Task> tasks;
};

// The worksheet in `text`, a file named `fileName`. Any fault is an
// ArgumentError of one line: "FILE, line N: what is wrong".
Worksheet readWorksheet(std::string_view text, std::string_view fileName);

// The result's label as the tables write it ("VOLUME (SYSTEMIC)").
Text resultName(std::size_t result);

}  // namespace quorvel::table
