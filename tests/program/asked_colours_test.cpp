// Terminals that set no COLORTERM, faked on the pseudo-terminal: the program
// asks them for their colours at the start, and each answers as one kind of
// terminal does, or late, or not at all. Answers are never keys.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "in_process_runs.h"
#include "launches.h"
#include "pty_terminal.h"
#include "screen_match.h"

namespace quorvel::ptytest {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view xtermReadBack = "\x1bP1$r0;48:2::1:2:3m\x1b\\";
constexpr std::string_view xtermAttributes = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
constexpr std::string_view tmuxAttributes = "\x1b[?1;2c";

Launch launchOn(std::string_view term, std::vector<std::string> extra = {}) {
  Launch launch = programLaunch({"asked", term, "", ColourMode::sixteen});
  launch.environment.insert(launch.environment.end(), extra.begin(), extra.end());
  return launch;
}

// Sends the pieces one after another, `gap` apart.
void answerInPieces(PtyTerminal& terminal, const std::vector<std::string>& pieces,
                    milliseconds gap) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) std::this_thread::sleep_for(gap);
    terminal.send(pieces[i]);
  }
}

// The picture after the keys, in the colours of `mode`, and no bell: an
// answer taken as a key would have moved on from the title or rung.
void expectPictureAfter(PtyTerminal& terminal, const std::vector<Text>& keys, ColourMode mode) {
  const ConsolePicture expected = programInProcess(keys);
  EXPECT_TRUE(terminal.waitUntil([&] {
    return mismatches(terminal, expected.cells, mode).empty();
  })) << mismatches(terminal, expected.cells, mode);
  EXPECT_EQ(terminal.bells(), 0);
}

struct FakeTerminal {
  std::string name;
  std::string_view term;
  std::vector<std::string> answers;  // sent as soon as the questions are seen
  milliseconds gap;                  // between the pieces of the answers
  ColourMode mode;
};
void PrintTo(const FakeTerminal& fake, std::ostream* out) {
  *out << fake.name;
}

class AskedTerminal : public ::testing::TestWithParam<FakeTerminal> {};

TEST_P(AskedTerminal, ColoursFollowItsAnswersAndNoAnswerIsAKey) {
  const FakeTerminal& fake = GetParam();
  PtyTerminal terminal(launchOn(fake.term));
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.deviceAttributesAsked(); }));
  answerInPieces(terminal, fake.answers, fake.gap);
  expectPictureAfter(terminal, {}, fake.mode);
  terminal.send("\r3\r");
  expectPictureAfter(terminal, {"\r", "3", "\r"}, fake.mode);
}

// Longer than the escape timeout between pieces, each cut where a key could
// end: inside the string, between its ESC and backslash, inside the attributes.
INSTANTIATE_TEST_SUITE_P(
    Fakes, AskedTerminal,
    ::testing::Values(FakeTerminal{"Xterm",
                                   "xterm",
                                   {std::string(xtermReadBack) + std::string(xtermAttributes)},
                                   milliseconds(0),
                                   ColourMode::trueColour},
                      FakeTerminal{"DeviceAttributesOnly",
                                   "xterm-256color",
                                   {std::string(tmuxAttributes)},
                                   milliseconds(0),
                                   ColourMode::fixed256},
                      FakeTerminal{"Nothing", "xterm", {}, milliseconds(0), ColourMode::sixteen},
                      FakeTerminal{"SlowlyInPieces",
                                   "xterm",
                                   {"\x1bP1$r0;48", ":2::1:2:3m\x1b", "\\\x1b[?64;1", ";2c"},
                                   milliseconds(60),
                                   ColourMode::trueColour}),
    [](const auto& test) { return std::string(test.param.name); });

// Answers cut after each of their bytes, the rest coming well after the
// escape timeout: an answer's ESC, ESC P or ESC [ alone is no key while the
// questions are out.
std::vector<FakeTerminal> answersCutAfterEachByte() {
  const std::string readBack = "\x1bP1$r48:2::1:2:3m\x1b\\", attributes = "\x1b[?64;1;2c";
  std::vector<FakeTerminal> fakes;
  const auto cutAt = [&](const std::string& form, const std::string& before,
                         const std::string& after, std::size_t cut) {
    fakes.push_back(
        {(before.empty() ? "ReadBackCutAfter" : "AttributesCutAfter") + std::to_string(cut),
         "xterm",
         {before + form.substr(0, cut), form.substr(cut) + after},
         milliseconds(80),
         ColourMode::trueColour});
  };
  for (std::size_t cut = 1; cut < readBack.size(); ++cut) cutAt(readBack, "", attributes, cut);
  for (std::size_t cut = 1; cut < attributes.size(); ++cut) cutAt(attributes, readBack, "", cut);
  return fakes;
}
INSTANTIATE_TEST_SUITE_P(Cut, AskedTerminal, ::testing::ValuesIn(answersCutAfterEachByte()),
                         [](const auto& test) { return test.param.name; });

// Answers that come after the wait was over (a slow line) are still no keys:
// at the title, and in pieces in the middle of an entry.
TEST(AskedTerminal, LateAnswersAreNoKeys) {
  PtyTerminal terminal(launchOn("xterm-256color"));
  ASSERT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue"));
  terminal.send(std::string(xtermReadBack) + std::string(xtermAttributes));
  expectPictureAfter(terminal, {}, ColourMode::fixed256);
  terminal.send("\r4");
  answerInPieces(terminal, {"\x1b[?6", "4;1c\x1bP1$r0", "m\x1b\\"}, milliseconds(60));
  terminal.send("5\r");
  expectPictureAfter(terminal, {"\r", "4", "5", "\r"}, ColourMode::fixed256);
}

// Keys typed before the answers come are kept, in order, and taken once the
// answers are over; the answers still count.
TEST(AskedTerminal, KeysTypedBeforeTheAnswersKeepTheirOrder) {
  PtyTerminal terminal(launchOn("xterm"));
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.deviceAttributesAsked(); }));
  terminal.send("\r1");
  terminal.send(std::string("2") + std::string(xtermReadBack) + "." + std::string(xtermAttributes) +
                "5");
  expectPictureAfter(terminal, {"\r", "1", "2", ".", "5"}, ColourMode::trueColour);
}

// The environment's word is taken without a question: QUORVEL_COLORS over
// COLORTERM, COLORTERM over the answers.
TEST(AskedTerminal, NotAskedWhereTheEnvironmentSettlesIt) {
  struct Setting {
    std::vector<std::string> environment;
    ColourMode mode;
  };
  const Setting settings[] = {
      {{"COLORTERM=truecolor", "QUORVEL_COLORS=16"}, ColourMode::sixteen},
      {{"QUORVEL_COLORS=truecolor"}, ColourMode::trueColour},
      {{"QUORVEL_COLORS=TrueColor"}, ColourMode::trueColour},
      {{"QUORVEL_COLORS=24bit"}, ColourMode::trueColour},
      {{"COLORTERM=yes"}, ColourMode::fixed256},
  };
  for (const Setting& setting : settings) {
    PtyTerminal terminal(launchOn("xterm-256color", setting.environment));
    expectPictureAfter(terminal, {}, setting.mode);
    EXPECT_FALSE(terminal.deviceAttributesAsked()) << setting.environment.front();
  }
}

// A value that names no colours is left unset, and the end says so, once.
TEST(AskedTerminal, AnUnknownSettingIsAskedAboutAndSaidAtTheEnd) {
  PtyTerminal terminal(launchOn("xterm", {"QUORVEL_COLORS=bright"}));
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.deviceAttributesAsked(); }));
  terminal.send(std::string(xtermReadBack) + std::string(xtermAttributes));
  expectPictureAfter(terminal, {}, ColourMode::trueColour);
  terminal.send("\r");
  expectPictureAfter(terminal, {"\r"}, ColourMode::trueColour);
  terminal.send("*");
  EXPECT_EQ(terminal.waitForExit(), exitedWith(0));
  std::string shown;
  for (int row = 1; row <= 25; ++row) shown += terminal.text(row) + "\n";
  constexpr std::string_view line =
      "quorvel: QUORVEL_COLORS=bright was ignored: it takes 16, 256, truecolor or 24bit";
  const std::size_t at = shown.find(line);
  EXPECT_NE(at, std::string::npos) << shown;
  EXPECT_EQ(shown.find(line, at + 1), std::string::npos) << shown;
}

}  // namespace
}  // namespace quorvel::ptytest
