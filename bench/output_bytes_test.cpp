// Bytes on the wire are no timing: the scripted session's bytes are held
// here, as an ordinary test, so that a change that sends more fails. The
// bound follows the screen: each step may send a few bytes of its own and a
// few for each cell it changes, as the same keys change the console's cells.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/program.h"
#include "entry/entry_text.h"
#include "output_session.h"
#include "support/fake_ports.h"

namespace quorvel::outputSession {
namespace {

// The bound: 13 bytes a step and 3 for every 4 cells that it changes. When it
// was set, at 256 colours and UTF-8, the session took 2,094 bytes of 2,120:
// the title 385 (563 cells changed), the main screen 1,481 (1,997), a marker's
// move to the next row 15 (4), the refresh after the pass 99 (26).
constexpr std::size_t bytesPerStep = 13;
constexpr std::size_t bytesPerFourCells = 3;

// The console's cells after the first `count` steps' keys.
CellGrid cellsAfter(const std::vector<Step>& session, std::size_t count) {
  std::vector<Text> keys;
  for (std::size_t i = 0; i < count; ++i)
    if (!session[i].key.empty()) keys.push_back(session[i].key);
  testing::ConsoleFixture fixture(keys);
  EntryText entry;
  runProgram(fixture.console, entry);
  return fixture.console.cells();
}

std::size_t changedCells(const CellGrid& before, const CellGrid& after) {
  std::size_t changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] == after[i] ? 0 : 1;
  return changed;
}

TEST(OutputBytes, TheScriptedSessionSendsNoMoreThanBefore) {
  std::vector<Step> session = steps();
  ASSERT_TRUE(replay(launchOf(QUORVEL_PROGRAM, settings().front()), session));
  std::string perStep;
  std::size_t cells = 0;
  CellGrid before{};
  for (std::size_t i = 0; i < session.size(); ++i) {
    const CellGrid after = cellsAfter(session, i + 1);
    const std::size_t changed = changedCells(before, after);
    perStep += session[i].name + ": " + std::to_string(session[i].bytes) + " bytes, " +
               std::to_string(changed) + " cells changed\n";
    cells += changed;
    before = after;
  }
  EXPECT_LE(total(session), bytesPerStep * session.size() + bytesPerFourCells * cells / 4)
      << perStep;
}

}  // namespace
}  // namespace quorvel::outputSession
