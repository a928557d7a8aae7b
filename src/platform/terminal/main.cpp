#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>

#include "app/command_line.h"
#include "app/program.h"
#include "console/text_console.h"
#include "entry/entry_text.h"
#include "pictures/screen_texts.h"
#include "platform/terminal/standard_descriptors.h"
#include "platform/terminal/terminal_environment.h"
#include "platform/terminal/terminal_session.h"

int main(int argc, char** argv) {
  quorvel::openClosedStandardDescriptors();
  if (const auto reply = quorvel::replyToArguments({argv + 1, argv + argc}))
    return quorvel::give(*reply);
  if (const auto refusal = quorvel::terminalRefusal(STDOUT_FILENO))
    return quorvel::give({"", *refusal, 1});
  std::unique_ptr<quorvel::EntryText> entry;
  try {
    entry = std::make_unique<quorvel::EntryText>();
  } catch (const std::bad_alloc&) {
    std::printf("%.*s\n", static_cast<int>(quorvel::screenText::programTooBig.size()),
                quorvel::screenText::programTooBig.data());
    return 0;
  }
  quorvel::TerminalSession session;
  quorvel::TextConsole console(session.display(), session.keyboard(), session.speaker());
  return quorvel::runProgram(console, *entry);
}
