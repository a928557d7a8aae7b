#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace quorvel {

// What the command line gets back without the program running: the text for
// standard output, the text for standard error and the exit status.
struct CommandLineReply {
  std::string out;
  std::string err;
  int status = 0;
};

// What the program runs with: nothing, or a notebook file beside the run.
struct RunOptions {
  std::optional<std::string> notebookPath;
  bool decimalComma = false;  // the notebook in the CSV of comma-decimal spreadsheets
};

// --help and --version are answered; --notebook FILE (or --notebook=FILE),
// with --decimal-comma or without, runs the program with a notebook, and no
// argument runs it without. Anything else, --decimal-comma alone too, is a
// usage error (status 2), and so is a FILE after --notebook that looks like
// an option (--notebook=FILE takes any name).
std::variant<CommandLineReply, RunOptions> readCommandLine(std::span<const char* const> arguments);

// The one line for a notebook file that cannot be opened for appending, or
// is no regular file (status 2, before the program starts).
CommandLineReply notebookRefused(std::string_view path, std::string_view reason);

// The one line for a notebook that lost a record (a full disk), said once the
// terminal is given back (status 1).
CommandLineReply notebookLost(std::string_view path, std::string_view reason);

// Writes the reply's texts; returns its status, or 1 when standard output
// could not be written (a full disk, or none at all: `outputClosed`, the
// program was started with it closed), which one line on standard error says.
// A reply for standard error alone needs no word on standard output.
int writeReply(const CommandLineReply& reply, bool outputClosed = false);

}  // namespace quorvel
