// The program in a terminal multiplexer, which keeps its own picture of the
// window and draws that on the terminal outside: the pictures come out right
// whether the program is told of the multiplexer's own type (no
// back-colour-erase, so no erases) or of an xterm (erases, which the
// multiplexer carries out in the colours set). Skipped where tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "in_process_runs.h"
#include "launches.h"
#include "pty_terminal.h"
#include "screen_match.h"

namespace quorvel::ptytest {
namespace {

constexpr const char* tmux = "/usr/bin/tmux";

struct InnerTerminal {
  const char* name;
  const char* term;  // what the program is told; empty: the multiplexer's own
};

class ProgramInTmux : public ::testing::TestWithParam<InnerTerminal> {
 protected:
  ProgramInTmux() { std::ofstream(configuration_) << "set -g status off\n"; }
  ~ProgramInTmux() override {
    (void)std::system((std::string(tmux) + " -L " + socket_ + " kill-server 2>/dev/null").c_str());
    std::remove(configuration_.c_str());
  }

  Launch launch() const {
    std::string command = "env LC_ALL=C.UTF-8 ";
    if (*GetParam().term) command += "TERM=" + std::string(GetParam().term) + " ";
    command += programUnderTest();
    return {{tmux, "-L", socket_, "-f", configuration_, "new-session", command},
            {"TERM=xterm-256color", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin", "TMUX_TMPDIR=/tmp"},
            {},
            ChildInput::terminal};
  }

  std::string socket_ = "quorvel-test-" + std::to_string(::getpid());
  std::string configuration_ = "/tmp/" + socket_ + ".conf";
};

TEST_P(ProgramInTmux, ShowsEveryPictureAsOnAFakeDisplay) {
  if (::access(tmux, X_OK) != 0) GTEST_SKIP() << "no tmux";
  PtyTerminal terminal(launch());
  const ColourMode mode = colourSettings()[1].mode;  // 256 colours: a TERM naming 256color
  const auto expectPictureAfter = [&](const std::vector<Text>& keys) {
    const ConsolePicture expected = programInProcess(keys);
    const auto wrong = [&] {
      return mismatches(terminal.screen(), expected.cells, mode, GlyphSet::utf8, Compared::visible);
    };
    EXPECT_TRUE(terminal.waitUntil([&] { return wrong().empty(); })) << wrong();
  };
  expectPictureAfter({});
  terminal.send("\r");
  expectPictureAfter({"\r"});
  terminal.send("2\r");
  expectPictureAfter({"\r", "2", "\r"});
}

INSTANTIATE_TEST_SUITE_P(Inner, ProgramInTmux,
                         ::testing::Values(InnerTerminal{"ItsOwnType", ""},
                                           InnerTerminal{"AnXterm", "xterm-256color"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorvel::ptytest
