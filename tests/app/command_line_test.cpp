/*
 * Checks what readCommandLine makes of an argument list, given without the program's name: either
 * options to run with or a reply holding output, error text and exit status. The two outcomes
 * share one variant, so the tests of replies go through replyTo, which is empty when the program
 * would run.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "pictures/screen_texts.h"

namespace quorvel {
namespace {

std::optional<CommandLineReply> replyTo(std::vector<const char*> arguments) {
  const auto line = readCommandLine(arguments);
  if (const auto* reply = std::get_if<CommandLineReply>(&line)) return *reply;
  return std::nullopt;
}

TEST(CommandLine, NoArgumentOrANotebookRunsTheProgram) {
  struct Case {
    std::vector<const char*> arguments;
    std::optional<std::string> notebook;
    bool decimalComma;
  };
  // After "--notebook=" the rest is the file's name even when it looks like an option, so "--help"
  // is a file here. As a separate argument "-" is accepted, while "-x" is refused in the usage
  // test below.
  const std::vector<Case> cases = {
      {{}, std::nullopt, false},
      {{"--notebook", "a.csv"}, "a.csv", false},
      {{"--notebook=b.csv"}, "b.csv", false},
      {{"--decimal-comma", "--notebook=--help"}, "--help", true},
      {{"--notebook", "-"}, "-", false},
      {{"--notebook=c.csv", "--decimal-comma"}, "c.csv", true},
  };
  for (const Case& test : cases) {
    const auto line = readCommandLine(test.arguments);
    // Asserted first, because std::get throws when the variant holds a reply.
    ASSERT_TRUE(std::holds_alternative<RunOptions>(line)) << test.arguments.size();
    EXPECT_EQ(std::get<RunOptions>(line).notebookPath, test.notebook);
    EXPECT_EQ(std::get<RunOptions>(line).decimalComma, test.decimalComma);
  }
}

TEST(CommandLine, HelpNamesTheProgramItsKeysAndHowToQuit) {
  const auto reply = replyTo({"--help"});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, 0);
  EXPECT_EQ(reply->err, "");
  // Searching backwards from position 0 can match only there, so this tests how the text begins.
  EXPECT_EQ(reply->out.rfind(std::string(screenText::productLine), 0), 0u);
  for (const char* part :
       {"ENTER", "Backspace", "Type * at any entry to quit", "80 x 25", "--notebook FILE", "Pass 0",
        "--decimal-comma", "QUORVEL_COLORS=16, 256, truecolor or 24bit"})
    EXPECT_NE(reply->out.find(part), std::string::npos) << part;
}

TEST(CommandLine, VersionIsTheOneTheTitleShows) {
  const auto reply = replyTo({"--version"});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->out, "quorvel " + std::string(screenText::version) + "\n");
  EXPECT_EQ(reply->status, 0);
}

TEST(CommandLine, AnythingElseIsAOneLineUsageErrorWithStatus2) {
  // Each list is paired with a fragment its error must contain. In "--help extra" the blame falls
  // on the second argument, since help is accepted alone.
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{"-h"}, "'-h'"},
      {{"--versions"}, "'--versions'"},
      {{"file.txt"}, "'file.txt'"},
      {{"--help", "extra"}, "'extra'"},
      {{"--version", "--help"}, "'--help'"},
      {{""}, "''"},
      {{"--notebook"}, "--notebook needs a file"},
      {{"--notebook", "--decimal-comma"}, "not the option '--decimal-comma'"},
      {{"--decimal-comma", "--notebook", "-x"}, "not the option '-x'"},
      {{"--decimal-comma"}, "--decimal-comma needs --notebook FILE"},
      {{"--notebook", "a", "--notebook", "b"}, "'--notebook'"},
      {{"--notebook=a", "--decimal-comma", "--decimal-comma"}, "'--decimal-comma'"},
      {{"--notebook=a", "--help"}, "'--help'"},
  };
  for (const auto& [arguments, named] : cases) {
    const auto reply = replyTo(arguments);
    ASSERT_TRUE(reply.has_value()) << named;
    EXPECT_EQ(reply->status, 2) << named;
    EXPECT_EQ(reply->out, "") << named;
    EXPECT_NE(reply->err.find(named), std::string::npos) << reply->err;
    EXPECT_NE(reply->err.find("usage: quorvel"), std::string::npos) << reply->err;
    // The first newline must be the last character, which makes the message one finished line. An
    // empty text would pass here, npos being equal to 0 - 1, but fails the two checks above.
    EXPECT_EQ(reply->err.find('\n'), reply->err.size() - 1) << reply->err;
  }
}

}  // namespace
}  // namespace quorvel
