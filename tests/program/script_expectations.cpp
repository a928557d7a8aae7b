/*
 * Replays the first keys of a script through the program on a console with fake ports, and judges
 * from what is left behind where the program stands. Each question is a fresh run from the title,
 * so no state passes between calls and asking about an earlier key means running again with fewer
 * keys. endingMismatch compares that standing with the script's stated ending and words the
 * difference, while expectedAfter hands out the screen itself.
 */
#include "script_expectations.h"

#include <chrono>
#include <optional>
#include <string_view>

#include "app/program.h"
#include "entry/entry_text.h"
#include "entry/entry_texts.h"
#include "key_script_file.h"
#include "model/parameter_set.h"
#include "pictures/main_screen_grid.h"
#include "platform/ansi/key_decoder.h"
#include "sheet/notebook.h"
#include "support/fake_ports.h"

namespace quorvel::ptytest {
namespace {

// Knows whether the run was still waiting for keys when they ran out.
class RunningKeyboard : public testing::ScriptedKeyboard {
 public:
  using ScriptedKeyboard::ScriptedKeyboard;
  void awaitKey(std::optional<ConsoleClock::time_point> deadline) override {
    // Set only when the program asks for a key and none is left, so a program that ends on its
    // last key leaves it false.
    if (keysLeft() == 0) ranOut = true;
    ScriptedKeyboard::awaitKey(deadline);
  }
  bool ranOut = false;
};

// Counts the screens of results shown, one notebook record each.
class CountingFile : public NotebookFile {
 public:
  FileEnd end() const override { return FileEnd::empty; }
  void append(std::string_view) override { ++records; }
  int records = 0;
};

// Where the program stands after some of a script's keys.
struct Standing {
  bool running = false;
  // The first screen of results is not a pass: 1 record gives 0 passes, 3 records give 2.
  int passesDone = 0;             // complete passes, after the first screen of results
  bool atTitle = true;            // no results shown yet
  std::optional<int> arrowIndex;  // the parameter whose row the arrow is at
};

// Both marker characters must stand side by side in a parameter's row; the first such row in table
// order wins, and no match gives an empty result.
std::optional<int> arrowIndexOn(const CellGrid& cells) {
  for (std::size_t i = 0; i < parameterTable.size(); ++i) {
    const int row = parameterTable[i].screenRow;
    if (cells[cellIndex(row, mainGrid::markerColumn)].code == entryText::marker[0] &&
        cells[cellIndex(row, mainGrid::markerColumn + 1)].code == entryText::marker[1])
      return static_cast<int>(i);
  }
  return std::nullopt;
}

// `count` must not exceed the number of keys, as the index is not checked.
std::vector<Text> typedKeys(const std::vector<std::string>& keys, std::size_t count) {
  std::vector<Text> typed;
  for (std::size_t i = 0; i < count; ++i) typed.push_back(keyText(keys[i]));
  return typed;
}

Standing standingAfter(const std::vector<std::string>& keys, std::size_t count) {
  RunningKeyboard keyboard(typedKeys(keys, count));
  testing::RecordingDisplay display;
  testing::CountingSpeaker speaker;
  TextConsole console({display, keyboard, speaker}, std::chrono::microseconds(200));
  EntryText entry;
  CountingFile file;
  Notebook notebook(file, pointCsv);
  runProgram(console, entry, &notebook);
  return {keyboard.ranOut, std::max(file.records - 1, 0), file.records == 0,
          arrowIndexOn(console.cells())};
}

bool endsAsSaid(const ScriptEnding& ending, const Standing& standing) {
  using Kind = ScriptEnding::Kind;
  switch (ending.kind) {
    case Kind::unstated:
      return true;
    case Kind::title:
      return standing.running && standing.atTitle;
    case Kind::atRow:
      // The title has to be ruled out as well as the row matched; the number of passes plays no
      // part here.
      return standing.running && !standing.atTitle && standing.arrowIndex == ending.rowIndex;
    case Kind::afterPass:
      // A pass counts as the ending only with the arrow back on the first row, so keys typed on
      // into the next pass no longer match.
      return standing.running && standing.passesDone == ending.passes && standing.arrowIndex == 0;
    case Kind::ended:
      return !standing.running;
  }
  return false;
}

std::string described(const Standing& standing) {
  if (standing.atTitle) return "the title is shown";
  std::string where = "the arrow is at no row";
  if (standing.arrowIndex)
    where = "the arrow is at " + std::string(parameterTable[*standing.arrowIndex].symbol);
  return where + " after " + std::to_string(standing.passesDone) + " complete passes";
}

// The key that ended the run, counted from 1.
std::size_t endingKey(const std::vector<std::string>& keys) {
  // Tries ever longer beginnings until one no longer runs: for Enter, *, Enter the run with 1 key
  // still waits and the run with 2 has ended, giving 2. The full length is returned without a run
  // of its own, so the caller must already know that the script ends.
  std::size_t count = 1;
  while (count < keys.size() && standingAfter(keys, count).running) ++count;
  return count;
}

}  // namespace

std::string endingMismatch(const KeyScript& script) {
  const std::size_t last = script.keys.size();
  const Standing standing = standingAfter(script.keys, last);
  // Catches keys left over after the end: Enter, *, Enter does finish as "ended", but it had
  // already ended with 2 keys, so the third was never used. Testing `last > 0` first keeps `last -
  // 1` from wrapping round for a script with no keys.
  const bool endedBefore =
      !standing.running && last > 0 && !standingAfter(script.keys, last - 1).running;
  if (endsAsSaid(script.ending, standing) && !endedBefore) return {};
  std::string actual;
  if (!standing.running) {
    const std::size_t key = endingKey(script.keys);
    actual = "the program ended at key " + std::to_string(key) + " (" + script.keys[key - 1] + ")";
  } else {
    actual = described(standing);
  }
  const std::string step = last == 0
                               ? "before any key"
                               : "after key " + std::to_string(last) + " of " +
                                     std::to_string(last) + " (" + script.keys[last - 1] + ")";
  return "key script \"" + script.name + "\" says it ends \"" + script.ending.text + "\", but " +
         step + " " + actual;
}

Text keyText(const std::string& key) {
  KeyDecoder decoder;
  decoder.feed(terminalBytes(key));
  decoder.timePassed();
  // Bytes that yield no key give an empty text.
  return decoder.takeKey().value_or(Text{});
}

// Runs without a notebook, so only the screen and the waiting state can be told, not the passes
// done.
Expected expectedAfter(const std::vector<std::string>& keys, std::size_t count) {
  std::vector<Text> typed;
  for (std::size_t i = 0; i < count; ++i) typed.push_back(keyText(keys[i]));
  RunningKeyboard keyboard(typed);
  testing::RecordingDisplay display;
  testing::CountingSpeaker speaker;
  TextConsole console({display, keyboard, speaker}, std::chrono::microseconds(200));
  EntryText entry;
  runProgram(console, entry);
  return {console.cells(), keyboard.ranOut};
}

}  // namespace quorvel::ptytest
