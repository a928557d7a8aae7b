// The program on the Windows console.
#include <cstdio>
#include <string_view>
#include <variant>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/windows/notebook_file.h"
#include "platform/windows/standard_streams.h"
#include "platform/windows/windows_session.h"

namespace {

void sayOnStandardOutput(std::string_view line) {
  // A string_view need not end in a zero byte, so the precision bounds what printf reads.
  std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first because even a command line reply needs usable descriptors; writeReply is told
  // whether output was closed.
  const bool outputClosed = quorvel::windows::openClosedStandardDescriptors();
  quorvel::windows::useBinaryStandardOutput();
  const auto commandLine = quorvel::readCommandLine({argv + 1, argv + argc});
  if (const auto* reply = std::get_if<quorvel::CommandLineReply>(&commandLine))
    return quorvel::writeReply(*reply, outputClosed);
  // Checked after the replies, so that those can be given without a console on standard input.
  if (const auto refusal = quorvel::windows::consoleRefusal())
    return quorvel::writeReply({"", *refusal, 1});
  return quorvel::runProgramOn<quorvel::windows::WindowsSession,
                               quorvel::windows::WindowsNotebookFile>(
      sayOnStandardOutput, std::get<quorvel::RunOptions>(commandLine));
}
