#include "sheet/notebook.h"

#include <string>
#include <vector>

#include "sheet/labels.h"

namespace quorvel {

void Notebook::recordShown(const ParameterSet& parameters, const CirculationState& state) {
  record(shownOutcome(parameters, state));
}

void Notebook::recordFailed(const ParameterSet& parameters, const RunTimeError& error) {
  record(failedOutcome(parameters, error));
}

// Header and first record in one write, so that a run ended at the title
// leaves a file that the next run still heads.
void Notebook::record(const Outcome& outcome) {
  Text bytes;
  if (pass_ == 0 && file_.startedEmpty()) {
    std::vector<Text> header = passLabels();
    header.insert(header.begin(), Text(passHeading));
    bytes = csvRecord(header, dialect_);
  }
  std::vector<Text> cells = outcomeCells(outcome);
  cells.insert(cells.begin(), std::to_string(pass_++));
  file_.append(bytes + csvRecord(cells, dialect_));
}

}  // namespace quorvel
