// The answers of real terminals to the colour questions, as they came.
#include "platform/ansi/colour_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

// Answers are listed in order of arrival, the device attributes last.
struct Terminal {
  const char* name;
  std::vector<std::string> answers;
  bool directColour;
};

// Direct colour is recognised only when the terminal reports the background colour 1, 2, 3 back,
// whether with colons or semicolons and with or without a leading 0. A palette index, another
// colour or a foreground does not count.
TEST(ColourAnswers, TellDirectColourAndEndWithTheDeviceAttributes) {
  const Terminal terminals[] = {
      {"xterm", {"\x1bP1$r0;48:2::1:2:3m\x1b\\", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"}, true},
      {"kitty", {"\x1bP1$r48:2:1:2:3m\x1b\\", "\x1b[?62;c"}, true},
      {"semicolons", {"\x1bP1$r0;48;2;1;2;3m\x1b\\", "\x1b[?62c"}, true},
      // The nearest palette colour read back, or none at all.
      {"mlterm", {"\x1bP1$r0;48;5;16m\x1b\\", "\x1b[?63;1;2;3;4;6;7;15;18;22;29c"}, false},
      {"other colour", {"\x1bP1$r0;48:2::1:2:4m\x1b\\", "\x1b[?62c"}, false},
      {"foreground", {"\x1bP1$r38:2::1:2:3m\x1b\\", "\x1b[?62c"}, false},
      {"tmux", {"\x1b[?1;2c"}, false},
  };
  for (const Terminal& terminal : terminals) {
    // Each terminal needs a fresh object, since the answers build up in it.
    ColourAnswers answers;
    EXPECT_FALSE(answers.begun());
    for (std::size_t i = 0; i < terminal.answers.size(); ++i) {
      // The colour report alone must not end the exchange; a terminal such as tmux, which sends
      // only device attributes, ends it at once.
      EXPECT_FALSE(answers.over()) << terminal.name << " before answer " << i;
      answers.take(terminal.answers[i]);
      EXPECT_TRUE(answers.begun()) << terminal.name;
    }
    EXPECT_TRUE(answers.over()) << terminal.name;
    EXPECT_EQ(answers.directColour(), terminal.directColour) << terminal.name;
  }
}

}  // namespace
}  // namespace quorvel
