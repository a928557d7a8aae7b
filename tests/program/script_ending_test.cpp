// Each shared key script says where it ends, and a script that ends
// elsewhere (a pass grown longer, a key that now quits) says which script,
// which key and where the program stands instead.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "key_script_file.h"
#include "script_expectations.h"

namespace quorvel::ptytest {
namespace {

KeyScript scriptOf(const std::string& line) {
  std::istringstream in(line);
  return readKeyScripts(in).front();
}

TEST(ScriptEnding, EverySharedScriptEndsWhereItSays) {
  std::ifstream in(QUORVEL_SOURCE_DIR "/tests/support/key_scripts.txt");
  const std::vector<KeyScript> scripts = readKeyScripts(in);
  ASSERT_FALSE(scripts.empty());
  for (const KeyScript& script : scripts) {
    EXPECT_NE(script.ending.kind, ScriptEnding::Kind::unstated)
        << "key script \"" << script.name << "\" says nowhere where it ends (-> ...)";
    EXPECT_EQ(endingMismatch(script), "");
  }
}

TEST(ScriptEnding, AScriptEndingElsewhereSaysWhereTheProgramStands) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"short: Enter \".5\" Enter -> after pass 1",
       "key script \"short\" says it ends \"after pass 1\", but after key 4 of 4 (Enter) "
       "the arrow is at CR after 0 complete passes"},
      {"early: Enter \"*\" Enter -> ended",
       "key script \"early\" says it ends \"ended\", but after key 3 of 3 (Enter) the "
       "program ended at key 2 (*)"},
      {"quits: Enter \"*\" -> at CR",
       "key script \"quits\" says it ends \"at CR\", but after key 2 of 2 (*) the program "
       "ended at key 2 (*)"},
      {"waits: -> ended",
       "key script \"waits\" says it ends \"ended\", but before any key the title is shown"},
  };
  for (const auto& [line, message] : cases) EXPECT_EQ(endingMismatch(scriptOf(line)), message);
  EXPECT_EQ(endingMismatch(scriptOf("two: Enter pass pass -> after pass 2")), "");
  EXPECT_EQ(endingMismatch(scriptOf("unsaid: Enter")), "");
}

}  // namespace
}  // namespace quorvel::ptytest
