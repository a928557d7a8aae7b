// What the terminal's environment says: TERM, COLORTERM and the locale's character set.
#include "platform/terminal/terminal_environment.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ColourMode, ChosenFromWhatTheTerminalAnnounces) {
  EXPECT_EQ(colourModeFor("truecolor", "xterm"), ColourMode::trueColour);
  EXPECT_EQ(colourModeFor("24bit", nullptr), ColourMode::trueColour);
  EXPECT_EQ(colourModeFor(nullptr, "xterm-256color"), ColourMode::fixed256);
  EXPECT_EQ(colourModeFor("yes", "tmux-256color"), ColourMode::fixed256);
  EXPECT_EQ(colourModeFor(nullptr, "xterm"), ColourMode::sixteen);
  EXPECT_EQ(colourModeFor(nullptr, nullptr), ColourMode::sixteen);
}

TEST(GlyphSet, Utf8CodesetNames) {
  EXPECT_TRUE(isUtf8Codeset("UTF-8"));
  EXPECT_TRUE(isUtf8Codeset("utf8"));
  EXPECT_FALSE(isUtf8Codeset("ANSI_X3.4-1968"));
  EXPECT_FALSE(isUtf8Codeset("ISO-8859-1"));
}

TEST(TerminalType, OnlyUnsetEmptyOrDumbCannotShowTheScreen) {
  for (const char* term : {"xterm", "xterm-256color", "screen", "linux", "dumb-ish", "vt100"})
    EXPECT_TRUE(termCanShowScreen(term)) << term;
  for (const char* term : {static_cast<const char*>(nullptr), "", "dumb"})
    EXPECT_FALSE(termCanShowScreen(term)) << (term ? term : "(unset)");
}

}  // namespace
}  // namespace quorvel
