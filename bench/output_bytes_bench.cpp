// What one short run costs on the wire: the scripted session
// (output_session.h) with its bytes step by step for TERM=xterm-256color
// without COLORTERM; the other colour modes and the ASCII glyph set give their
// totals. How fast a key comes back is the key cost benchmark's.
#include <cstdio>
#include <string>
#include <vector>

#include "output_session.h"

namespace {

namespace session = quorvel::outputSession;

int fail(const char* what) {
  std::fprintf(stderr, "output bytes benchmark: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: quorvel_output_bytes_bench <program>");
  const std::vector<session::Setting>& settings = session::settings();
  std::vector<session::Step> steps = session::steps();
  if (!session::replay(session::launchOf(argv[1], settings.front()), steps))
    return fail("the run did not go as scripted");
  std::printf("bytes written, %s:\n", settings.front().name);
  for (const session::Step& step : steps)
    std::printf("  %-34s %6zu B\n", step.name.c_str(), step.bytes);
  std::printf("  %-34s %6zu B\n", "whole run", session::total(steps));
  for (std::size_t i = 1; i < settings.size(); ++i) {
    std::vector<session::Step> other = session::steps();
    if (!session::replay(session::launchOf(argv[1], settings[i]), other))
      return fail("the run did not go as scripted");
    std::printf("whole run, %s: %zu B\n", settings[i].name, session::total(other));
  }
  return 0;
}
