/*
 * Runs a console scenario, or the whole program, inside the test process on a fixture with fake
 * ports, then reads the fixture's cells, cursor and ring count back as one picture.
 */
#include "in_process_runs.h"

#include "app/program.h"
#include "app/program_end.h"
#include "entry/entry_text.h"
#include "errors/run_time_error.h"
#include "support/fake_ports.h"

namespace quorvel::ptytest {

namespace {

ConsolePicture pictureOf(const testing::ConsoleFixture& fixture) {
  return {fixture.console.cells(), fixture.console.cursor(), fixture.speaker.rings};
}

}  // namespace

ConsolePicture scenarioInProcess(const ConsoleScenario& scenario) {
  testing::ConsoleFixture fixture;
  try {
    scenario.draw(fixture.console);
    fixture.console.close(LastPicture::kept);
  } catch (const RunTimeError& error) {
    // An error thrown while drawing skips the close above, so the report goes out before any
    // close.
    reportFailure(fixture.console, error);
  }
  return pictureOf(fixture);
}

ConsolePicture programInProcess(const std::vector<Text>& keys) {
  testing::ConsoleFixture fixture(keys);
  EntryText entry;
  runProgram(fixture.console, entry);
  return pictureOf(fixture);
}

}  // namespace quorvel::ptytest
