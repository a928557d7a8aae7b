#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "pictures/screen_texts.h"

namespace quorvel {

namespace {

constexpr std::string_view usageLine = "usage: quorvel [--help | --version]\n";

// What a student needs to start: what it is, the keys, how to leave.
constexpr std::string_view helpBody =
    "\n"
    "Shows a title screen; any key leads to the main screen. At each of the nine\n"
    "parameter rows type a value (a ratio to normal, the blood volume itself) and\n"
    "press ENTER, or press ENTER alone to keep the value; Backspace drops the last\n"
    "character. After the ninth row the equilibrium is computed and shown again.\n"
    "Type * at any entry to quit. The terminal window must hold 80 x 25 cells.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

std::string helpText() {
  return std::string(screenText::productLine) + ": " + std::string(screenText::subtitle) + "\n" +
         std::string(usageLine) + std::string(helpBody);
}

constexpr std::string_view outputFailed = "quorvel: standard output could not be written: ";

// False when not all of it went out; errno says why.
bool write(std::FILE* stream, const std::string& text) {
  const bool whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && whole;
}

}  // namespace

std::optional<CommandLineReply> replyToArguments(std::span<const char* const> arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::string_view first = arguments.front();
  if (arguments.size() == 1 && first == "--help") return CommandLineReply{helpText(), "", 0};
  if (arguments.size() == 1 && first == "--version")
    return CommandLineReply{"quorvel " + std::string(screenText::version) + "\n", "", 0};
  // The first argument that is not understood: the second when the first is an option.
  const bool knownFirst = first == "--help" || first == "--version";
  const std::string_view wrong = knownFirst ? arguments[1] : first;
  return CommandLineReply{
      "", "quorvel: unexpected argument '" + std::string(wrong) + "'; " + std::string(usageLine),
      2};
}

// A help or version that could not be written (a full disk) is no success;
// nor is one written into the null device that stands in for a closed output.
int writeReply(const CommandLineReply& reply, bool outputClosed) {
  const bool lost = outputClosed && !reply.out.empty();
  if (lost) errno = EBADF;
  if (lost || !write(stdout, reply.out)) {
    write(stderr, std::string(outputFailed) + std::strerror(errno) + "\n");
    return 1;
  }
  write(stderr, reply.err);
  return reply.status;
}

}  // namespace quorvel
