// Runs one named console scenario on the real terminal, then echoes keys until
// `*`; every end goes through the program's own end steps.
#include <cstdio>

#include "app/program_end.h"
#include "console/end_requested.h"
#include "console/text_console.h"
#include "console_scenarios.h"
#include "errors/run_time_error.h"
#include "platform/terminal/terminal_session.h"

int main(int argc, char** argv) {
  const quorvel::ptytest::ConsoleScenario* scenario =
      argc == 2 ? quorvel::ptytest::findScenario(argv[1]) : nullptr;
  if (scenario == nullptr) {
    std::fprintf(stderr, "usage: quorvel_console_driver <scenario>\n");
    return 2;
  }
  quorvel::TerminalSession session;
  quorvel::TextConsole console(session.ports());
  try {
    scenario->draw(console);
    quorvel::ptytest::echoKeysUntilStar(console);
  } catch (const quorvel::EndRequested&) {
  } catch (const quorvel::RunTimeError& error) {
    return quorvel::reportFailure(console, error);
  }
  return quorvel::endProgram(console, quorvel::LastPicture::kept);
}
