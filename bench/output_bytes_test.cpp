// Bytes on the wire are no timing: the scripted session's bytes are held
// here, as an ordinary test, so that a change that sends more fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output_session.h"

namespace quorvel::outputSession {
namespace {

// What the session took when the bound was set (the title 391 bytes, the main
// screen 1,481), at 256 colours and UTF-8.
constexpr std::size_t mostBytes = 2'100;

TEST(OutputBytes, TheScriptedSessionSendsNoMoreThanBefore) {
  std::vector<Step> session = steps();
  ASSERT_TRUE(replay(launchOf(QUORVEL_PROGRAM, settings().front()), session));
  std::string perStep;
  for (const Step& step : session) perStep += step.name + ": " + std::to_string(step.bytes) + "\n";
  EXPECT_LE(total(session), mostBytes) << perStep;
}

}  // namespace
}  // namespace quorvel::outputSession
