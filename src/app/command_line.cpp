/*
 * Turns the argument list into either a finished reply or the options for a run, and sends replies
 * to the standard streams. Reading the arguments prints nothing: help, version and usage errors
 * come back as a CommandLineReply, and writeReply does the output and settles the exit status. The
 * two notebook replies are built in the same form, so they go out the same way.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "pictures/screen_texts.h"

namespace quorvel {

namespace {

// Ends in its own newline, so helpText and usageError add none after it.
constexpr std::string_view usageLine =
    "usage: quorvel [--help | --version | --notebook FILE [--decimal-comma]]\n";

// What a student needs to start: what it is, the keys, how to leave.
constexpr std::string_view helpBody =
    "\n"
    "Shows a title screen; any key leads to the main screen. At each of the nine\n"
    "parameter rows type a value (a ratio to normal, the blood volume itself) and\n"
    "press ENTER, or press ENTER alone to keep the value; Backspace drops the last\n"
    "character. After the ninth row the equilibrium is computed and shown again.\n"
    "Type * at any entry to quit. The terminal window must hold 80 x 25 cells.\n"
    "\n"
    "On a terminal the PC's own colours are shown where it keeps 24-bit colour, as\n"
    "COLORTERM or its answers say; QUORVEL_COLORS=16, 256, truecolor or 24bit sets\n"
    "the colours for a terminal that answers wrongly.\n"
    "\n"
    "  --notebook FILE   keep a notebook of the run in FILE, for a spreadsheet: one\n"
    "                    CSV row for the first equilibrium and one after each pass\n"
    "                    (Pass 0, 1, 2 ...), with the nine parameters and seven\n"
    "                    results as the screen shows them, or the error line where\n"
    "                    the computation fails; the columns are those of\n"
    "                    quorvel-table --csv --sweep. Rows are added to the end\n"
    "                    as each pass is shown, below a header line when FILE is\n"
    "                    empty; FILE is never emptied.\n"
    "  --decimal-comma   with --notebook: \";\" between fields and a decimal comma\n"
    "                    in every number, as comma-decimal spreadsheets read them\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n";

std::string helpText() {
  return std::string(screenText::productLine) + ": " + std::string(screenText::subtitle) + "\n" +
         std::string(usageLine) + std::string(helpBody);
}

constexpr std::string_view outputFailed = "quorvel: standard output could not be written: ";

// False when not all of it went out; errno says why.
bool write(std::FILE* stream, const std::string& text) {
  // The flush runs even after a short fwrite, because buffered text may meet a full disk only
  // there. An empty text counts as written: 0 bytes out of 0.
  const bool whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && whole;
}

// One line of standard error that names the problem and the usage.
CommandLineReply usageError(std::string_view problem) {
  return {"", "quorvel: " + std::string(problem) + "; " + std::string(usageLine), 2};
}

std::string unexpected(std::string_view argument) {
  return "unexpected argument '" + std::string(argument) + "'";
}

// The "=" is part of the prefix, so cutting off its 11 characters turns "--notebook=a.csv" into
// "a.csv".
constexpr std::string_view notebookIs = "--notebook=";

// A forgotten file name would make the next option the file: `--notebook
// --decimal-comma` is taken for a slip, not for a file of that name.
bool looksLikeOption(std::string_view argument) {
  // The size test comes first because front() on an empty view is undefined. A lone "-" has size 1
  // and so passes as a file name.
  return argument.size() > 1 && argument.front() == '-';
}

std::string notebookLine(std::string_view path, std::string_view what, std::string_view reason) {
  return "quorvel: the notebook '" + std::string(path) + "' " + std::string(what) + ": " +
         std::string(reason) + "\n";
}

}  // namespace

std::variant<CommandLineReply, RunOptions> readCommandLine(std::span<const char* const> arguments) {
  RunOptions options;
  // Must precede front(), which needs at least one element. The program's own name has to be left
  // out of the span, or it would be taken for the first argument.
  if (arguments.empty()) return options;
  const std::string_view first = arguments.front();
  // Recognised only as the first argument and only alone; after a complete notebook option, --help
  // reaches the loop below and is refused as unexpected.
  if (first == "--help" || first == "--version") {
    if (arguments.size() > 1) return usageError(unexpected(arguments[1]));
    if (first == "--help") return CommandLineReply{helpText(), "", 0};
    return CommandLineReply{"quorvel " + std::string(screenText::version) + "\n", "", 0};
  }
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    // Each option's branch requires that the option is still unset, so a second --decimal-comma or
    // --notebook falls through to the last branch and is a usage error. The order of the options
    // is free.
    if (argument == "--decimal-comma" && !options.decimalComma) {
      options.decimalComma = true;
    } else if (argument == "--notebook" && !options.notebookPath) {
      if (at + 1 == arguments.size()) return usageError("--notebook needs a file after it");
      if (looksLikeOption(arguments[at + 1]))
        return usageError("--notebook needs a file after it, not the option '" +
                          std::string(arguments[at + 1]) + "' (--notebook=FILE takes any name)");
      // Advancing the index here consumes the file name, which the loop would otherwise read as an
      // argument of its own.
      options.notebookPath = arguments[++at];
    } else if (argument.starts_with(notebookIs) && !options.notebookPath) {
      options.notebookPath = argument.substr(notebookIs.size());
    } else {
      return usageError(unexpected(argument));
    }
  }
  // Checked only after the loop, since --decimal-comma may stand before --notebook.
  if (options.decimalComma && !options.notebookPath)
    return usageError("--decimal-comma needs --notebook FILE");
  return options;
}

CommandLineReply notebookRefused(std::string_view path, std::string_view reason) {
  return {"", notebookLine(path, "cannot be kept", reason), 2};
}

CommandLineReply notebookLost(std::string_view path, std::string_view reason) {
  return {"", notebookLine(path, "lost a row", reason), 1};
}

// A help or version that could not be written (a full disk) is no success;
// nor is one written into the null device that stands in for a closed output.
int writeReply(const CommandLineReply& reply, bool outputClosed) {
  const bool lost = outputClosed && !reply.out.empty();
  // No write is tried in this case, so errno is set by hand for the strerror text below; the
  // short-circuit in the next test keeps it unchanged.
  if (lost) errno = EBADF;
  if (lost || !write(stdout, reply.out)) {
    write(stderr, std::string(outputFailed) + std::strerror(errno) + "\n");
    return 1;
  }
  write(stderr, reply.err);
  return reply.status;
}

}  // namespace quorvel
