// The program on the POSIX terminal.
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <variant>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/terminal/notebook_file.h"
#include "platform/terminal/standard_descriptors.h"
#include "platform/terminal/terminal_environment.h"
#include "platform/terminal/terminal_session.h"

namespace {

void sayOnStandardOutput(std::string_view line) {
  // The precision gives the length, since a string_view need not end in a null byte.
  std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

int main(int argc, char** argv) {
  const bool outputClosed = quorvel::openClosedStandardDescriptors();
  const auto commandLine = quorvel::readCommandLine({argv + 1, argv + argc});
  // A command line that is answered with a reply ends here, before TERM is looked at, so it works
  // under TERM=dumb too. The closed output is passed along because the reply may be the product
  // itself.
  if (const auto* reply = std::get_if<quorvel::CommandLineReply>(&commandLine))
    return quorvel::writeReply(*reply, outputClosed);
  if (const auto refusal = quorvel::terminalRefusal(STDOUT_FILENO))
    return quorvel::writeReply({"", *refusal, 1});
  return quorvel::runProgramOn<quorvel::TerminalSession, quorvel::PosixNotebookFile>(
      sayOnStandardOutput, std::get<quorvel::RunOptions>(commandLine));
}
