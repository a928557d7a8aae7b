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
    // Counts only where COLORTERM holds some other non-empty word: "yes" with fixed256 settles on
    // fixed256, while fixed256 with COLORTERM unset settles nothing.
    ColourMode ofTerm;
    // Empty is not the same as sixteen: "yes" over sixteen is settled as sixteen, an empty
    // COLORTERM over sixteen is left open.
    std::optional<ColourMode> mode;
  };
  constexpr ColourMode sixteen = ColourMode::sixteen, fixed256 = ColourMode::fixed256;
  const Case cases[] = {
      {nullptr, "truecolor", sixteen, ColourMode::trueColour},
      {nullptr, "24bit", sixteen, ColourMode::trueColour},
      {nullptr, "yes", fixed256, fixed256},
      {nullptr, "yes", sixteen, sixteen},
      // Nothing set, or set empty: the terminal is asked.
      {nullptr, nullptr, fixed256, std::nullopt},
      {nullptr, "", sixteen, std::nullopt},
      // The forced mode wins over COLORTERM and TERM, case aside; an unknown one is unset.
      {"16", "truecolor", fixed256, sixteen},
      {"256", nullptr, sixteen, fixed256},
      {"truecolor", "yes", sixteen, ColourMode::trueColour},
      {"TRUECOLOR", nullptr, sixteen, ColourMode::trueColour},
      {"24bit", nullptr, sixteen, ColourMode::trueColour},
      {"24Bit", "yes", sixteen, ColourMode::trueColour},
      {"true", nullptr, sixteen, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(settledColourMode(c.forced, c.colorTerm, c.ofTerm), c.mode)
        << (c.forced ? c.forced : "-") << " " << (c.colorTerm ? c.colorTerm : "-");
  // The same value that the table's last row treats as unset; the message repeats it as given and
  // brings its own newline.
  EXPECT_EQ(ignoredColourSetting("true"),
            "quorvel: QUORVEL_COLORS=true was ignored: it takes 16, 256, truecolor or 24bit\n");
  // Known values, upper case included, give no message, nor does an empty or unset one. The cast
  // is needed because a bare nullptr has its own type, and the list's element type could not be
  // deduced.
  for (const char* known : {"24BIT", "256", "", static_cast<const char*>(nullptr)})
    EXPECT_EQ(ignoredColourSetting(known), std::nullopt) << (known ? known : "(unset)");
}

// The entry's word over the name's: its direct colour, then its count.
TEST(ColourMode, OfTheTerminalFromItsEntryFirst) {
  struct Case {
    const char* term;
    TerminalDescription description;
    ColourMode mode;
  };
  // A count of 88 gives sixteen though the name ends in 256color, since the count outranks the
  // name; with an empty description the same ending gives fixed256. A count of 16777216 (256 x 256
  // x 256) is enough for trueColour without the flag, and so is the flag without a count.
  const Case cases[] = {
      {"alacritty", {false, 256, false}, ColourMode::fixed256},
      {"xterm-direct", {false, 16777216, true}, ColourMode::trueColour},
      {"qv-direct", {false, 16777216, false}, ColourMode::trueColour},
      {"qv-rgb", {false, std::nullopt, true}, ColourMode::trueColour},
      {"xterm", {false, 8, false}, ColourMode::sixteen},
      {"qv-256color", {false, 88, false}, ColourMode::sixteen},
      {"xterm-256color", {}, ColourMode::fixed256},
      {"xterm", {}, ColourMode::sixteen},
      {nullptr, {}, ColourMode::sixteen},
  };
  for (const Case& c : cases)
    EXPECT_EQ(colourModeOfTerm(c.term, c.description), c.mode) << (c.term ? c.term : "(unset)");
}

TEST(GlyphSet, Utf8CodesetNames) {
  EXPECT_TRUE(isUtf8Codeset("UTF-8"));
  EXPECT_TRUE(isUtf8Codeset("utf8"));
  // glibc's name for the plain ASCII of the C locale, so a run in that locale does not count as
  // UTF-8.
  EXPECT_FALSE(isUtf8Codeset("ANSI_X3.4-1968"));
  EXPECT_FALSE(isUtf8Codeset("ISO-8859-1"));
}

TEST(TerminalType, OnlyUnsetEmptyOrDumbCannotShowTheScreen) {
  // "dumb-ish" shows that the whole name is compared, not its beginning.
  for (const char* term : {"xterm", "xterm-256color", "screen", "linux", "dumb-ish", "vt100"})
    EXPECT_TRUE(termCanShowScreen(term)) << term;
  for (const char* term : {static_cast<const char*>(nullptr), "", "dumb"})
    EXPECT_FALSE(termCanShowScreen(term)) << (term ? term : "(unset)");
}

}  // namespace
}  // namespace quorvel
