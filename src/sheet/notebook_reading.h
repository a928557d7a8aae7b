#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "console/text.h"

namespace quorvel {

// The most a notebook file holds that a check reads: some ten thousand passes.
inline constexpr std::size_t notebookMaxBytes = 1024 * 1024;

// The first cell of a hand-in file's prediction records: "Prediction", the
// task's number, the answer ("up", "down" or "the same").
inline constexpr std::string_view predictionMark = "Prediction";

struct HandedInPrediction {
  std::size_t task;  // from 1, as the worksheet numbers its tasks
  Text answer;
};

// A notebook read back: each row's sixteen cells (the Pass left out) in the
// point form, and the predictions of a hand-in file.
struct NotebookContents {
  std::vector<std::vector<Text>> rows;
  std::vector<HandedInPrediction> predictions;
};

// What a notebook file's text holds, in either form (decimal point, or
// comma with ";"), with or without its header, a header again wherever runs
// were joined, or empty (a notebook that no run has written to yet); or, for
// text that is no notebook, why, in a few words.
struct NotebookReading {
  NotebookContents contents;
  std::optional<Text> fault;
};
NotebookReading readNotebook(std::string_view text);

}  // namespace quorvel
