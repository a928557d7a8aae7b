#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "errors/run_time_error.h"
#include "model/circulation.h"
#include "model/parameter_set.h"
#include "sheet/csv_record.h"
#include "sheet/notebook_file.h"
#include "sheet/outcome.h"

namespace quorvel {

// The heading of the notebook's first column.
inline constexpr std::string_view passHeading = "Pass";

// The notebook's header: the Pass, then the sixteen labels.
std::vector<Text> notebookHeader();

// Each row of a notebook kept as the text of its file in the point form,
// line by line (CRLF or LF ended), its headers passed over. A line that is no
// row the program writes is left out: one that breaks the CSV rules, has
// other than seventeen cells, holds bytes other than printable ASCII, or a
// cell that a spreadsheet would run as a formula (the program writes only
// numbers and its error lines). Gives how many lines were left out.
std::size_t forEachNotebookRow(std::string_view pointText,
                               const std::function<void(const std::vector<Text>&)>& take);

// The header and the rows of the same notebook.
std::vector<std::vector<Text>> notebookRows(std::string_view pointText);

// The header and rows of a notebook's file in either form, the comma form's
// cells as the point form holds them.
std::vector<std::vector<Text>> notebookFileRows(std::string_view text);

// The same notebook's file in `dialect`.
Text notebookCsv(std::string_view pointText, CsvDialect dialect);

// The student's notebook: one CSV record for each equilibrium the main screen
// shows, numbered by pass from 0 in each run, with the sixteen columns that
// the table program's sweeps have after their first.
class Notebook {
 public:
  Notebook(NotebookFile& file, CsvDialect dialect) : file_(file), dialect_(dialect) {}

  // The equilibrium now on the screen.
  void recordShown(const ParameterSet& parameters, const CirculationState& state);
  // A computation that ended in `error`: its report fills the result cells.
  void recordFailed(const ParameterSet& parameters, const RunTimeError& error);

 private:
  void record(const Outcome& outcome);

  NotebookFile& file_;
  CsvDialect dialect_;
  int pass_ = 0;
};

}  // namespace quorvel
