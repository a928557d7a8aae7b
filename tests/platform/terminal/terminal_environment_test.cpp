// What the terminal's environment says: TERM, COLORTERM, QUORVEL_COLORS and the
// locale's character set.
#include "platform/terminal/terminal_environment.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvel {
namespace {

TEST(ColourMode, SettledByTheEnvironmentWhereItSaysSo) {
  struct Case {
    const char* forced;
    const char* colorTerm;
    const char* term;
    std::optional<ColourMode> mode;
  };
  const Case cases[] = {
      {nullptr, "truecolor", "xterm", ColourMode::trueColour},
      {nullptr, "24bit", nullptr, ColourMode::trueColour},
      {nullptr, "yes", "tmux-256color", ColourMode::fixed256},
      {nullptr, "yes", "xterm", ColourMode::sixteen},
      // Nothing set, or set empty: the terminal is asked.
      {nullptr, nullptr, "xterm-256color", std::nullopt},
      {nullptr, "", "xterm", std::nullopt},
      // The forced mode wins over COLORTERM and TERM; an unknown one is unset.
      {"16", "truecolor", "xterm-256color", ColourMode::sixteen},
      {"256", nullptr, "xterm", ColourMode::fixed256},
      {"truecolor", "yes", "xterm", ColourMode::trueColour},
      {"24bit", nullptr, "xterm", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(settledColourMode(c.forced, c.colorTerm, c.term), c.mode)
        << (c.forced ? c.forced : "-") << " " << (c.colorTerm ? c.colorTerm : "-") << " "
        << (c.term ? c.term : "-");
  EXPECT_EQ(colourModeOfTerm("xterm-256color"), ColourMode::fixed256);
  EXPECT_EQ(colourModeOfTerm(nullptr), ColourMode::sixteen);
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
