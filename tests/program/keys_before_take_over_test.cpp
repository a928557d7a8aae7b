// Keys typed or pasted before the program has the terminal: the line mode
// has them, with each Enter turned into LF, and they are read as typed.
#include <gtest/gtest.h>

#include <string>

#include "in_process_runs.h"
#include "launches.h"
#include "pty_terminal.h"
#include "screen_match.h"

namespace quorvel::ptytest {
namespace {

// The program starts half a second late, after the keys; the last of them
// ends no line, which the line mode holds back until the take-over. Enter
// typed once the program has the terminal comes as CR and stays one key.
TEST(KeysBeforeTakeOver, AreReadAsTypedWithEachEnterAnEnter) {
  Launch launch = programLaunch();
  launch.arguments = {"/bin/sh", "-c", "sleep 0.5; exec \"$0\"", programUnderTest()};
  PtyTerminal terminal(launch);
  terminal.send("\r.5\r2\r3");
  ASSERT_TRUE(waitForTakeOver(terminal));
  terminal.send("\r\n");
  const ConsolePicture expected =
      programInProcess({"\r", ".", "5", "\r", "2", "\r", "3", "\r", "\n"});
  EXPECT_TRUE(terminal.waitUntil([&] {
    return mismatches(terminal, expected.cells, ColourMode::trueColour).empty();
  })) << mismatches(terminal, expected.cells, ColourMode::trueColour);
}

}  // namespace
}  // namespace quorvel::ptytest
