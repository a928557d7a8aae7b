#pragma once

#include <optional>
#include <span>
#include <string>

namespace quorvel {

// What the command line gets back without the program running: the text for
// standard output, the text for standard error and the exit status.
struct CommandLineReply {
  std::string out;
  std::string err;
  int status = 0;
};

// --help and --version are answered; any other argument is a usage error
// (status 2). Nothing: no argument, the program runs.
std::optional<CommandLineReply> replyToArguments(std::span<const char* const> arguments);

// Writes the reply's texts; returns its status, or 1 when standard output
// could not be written (a full disk, or none at all: the program was started
// with it closed), which one line on standard error says.
int writeReply(const CommandLineReply& reply, bool outputClosed);

}  // namespace quorvel
