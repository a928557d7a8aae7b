// The Windows console edition's wiring: the same program on a console window.
#include <cstdio>
#include <memory>
#include <new>

#include "app/command_line.h"
#include "app/program.h"
#include "entry/entry_text.h"
#include "platform/windows/windows_session.h"
#include "screen/screen_texts.h"
#include "screen/standard_descriptors.h"
#include "screen/text_console.h"

int main(int argc, char** argv) {
  quorvel::openClosedStandardDescriptors();
  quorvel::useBinaryStandardOutput();
  if (const auto reply = quorvel::replyToArguments({argv + 1, argv + argc}))
    return quorvel::give(*reply);
  if (const auto refusal = quorvel::windows::consoleRefusal())
    return quorvel::give({"", *refusal + "\n", 1});
  std::unique_ptr<quorvel::EntryText> entry;
  try {
    entry = std::make_unique<quorvel::EntryText>();
  } catch (const std::bad_alloc&) {
    std::printf("%.*s\n", static_cast<int>(quorvel::screenText::programTooBig.size()),
                quorvel::screenText::programTooBig.data());
    return 0;
  }
  quorvel::windows::WindowsSession session;
  quorvel::TextConsole console(session.display(), session.keyboard(), session.speaker());
  return quorvel::runProgram(console, *entry);
}
