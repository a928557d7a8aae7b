/*
 * Works out from the environment, the locale and the terminal description which colours and glyphs
 * to use, and whether the screen can be shown at all. For colours a recognised forced setting wins
 * over COLORTERM, and the mode derived from the description is passed in as the fallback. An empty
 * result means that the environment settled nothing, and leaves the decision to the caller.
 */
#include "platform/terminal/terminal_environment.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

#include "console/console_ports.h"

namespace quorvel {

namespace {

std::string lowered(std::string_view text) {
  std::string result(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char above 127 may be.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

std::optional<ColourMode> forcedColourMode(const char* forced) {
  const std::string chosen = lowered(forced ? forced : "");
  if (chosen == "16") return ColourMode::sixteen;
  if (chosen == "256") return ColourMode::fixed256;
  if (chosen == "truecolor" || chosen == "24bit") return ColourMode::trueColour;
  return std::nullopt;
}

}  // namespace

std::optional<ColourMode> settledColourMode(const char* forced, const char* colorTerm,
                                            ColourMode ofTerm) {
  if (const auto chosen = forcedColourMode(forced)) return chosen;
  // Unset or empty settles nothing, while any other unrecognised value, such as "yes", settles on
  // ofTerm.
  if (!colorTerm || !*colorTerm) return std::nullopt;
  const std::string colours = lowered(colorTerm);
  if (colours == "truecolor" || colours == "24bit") return ColourMode::trueColour;
  return ofTerm;
}

std::optional<ColourMode> settledColourModeFromEnvironment(ColourMode ofTerm) {
  return settledColourMode(std::getenv("QUORVEL_COLORS"), std::getenv("COLORTERM"), ofTerm);
}

std::optional<std::string> ignoredColourSetting(const char* forced) {
  // Speaks up just for a value that settledColourMode passes over: "8" gets the notice,
  // "TrueColor" does not, as case is ignored.
  if (!forced || !*forced || forcedColourMode(forced)) return std::nullopt;
  return "quorvel: QUORVEL_COLORS=" + std::string(forced) +
         " was ignored: it takes 16, 256, truecolor or 24bit\n";
}

// An entry of 2^24 colours or more (xterm-direct's) takes them directly.
ColourMode colourModeOfTerm(const char* term, const TerminalDescription& description) {
  constexpr long directColours = 1L << 24;
  constexpr long fixedColours = 256;
  // An empty optional compares less than any number, so a description without a count does not
  // pass here.
  if (description.directColour || description.colours >= directColours)
    return ColourMode::trueColour;
  // A stated count outranks the name: 88 colours give sixteen even if TERM contains "256color".
  if (description.colours)
    return *description.colours >= fixedColours ? ColourMode::fixed256 : ColourMode::sixteen;
  if (term && std::string_view(term).find("256color") != std::string_view::npos)
    return ColourMode::fixed256;
  return ColourMode::sixteen;
}

bool isUtf8Codeset(std::string_view codeset) {
  const std::string name = lowered(codeset);
  return name == "utf-8" || name == "utf8";
}

GlyphSet glyphSetFromLocale() {
  // Copied into a string, because the next setlocale call may overwrite what this pointer refers
  // to. LC_CTYPE is changed only for the codeset query and then put back.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string found = current ? current : "C";
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = isUtf8Codeset(nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, found.c_str());
  return utf8 ? GlyphSet::utf8 : GlyphSet::ascii;
}

bool termCanShowScreen(const char* term) {
  return term && *term && std::string_view(term) != "dumb";
}

std::optional<std::string> terminalRefusal(int outputFd) {
  const char* term = std::getenv("TERM");
  // Output that is no terminal, such as a pipe, is not refused, whatever TERM says.
  if (!::isatty(outputFd) || termCanShowScreen(term)) return std::nullopt;
  const std::string why = term && *term ? "a terminal with TERM=" + std::string(term)
                                        : std::string("a terminal with no TERM set");
  return "quorvel: " + why +
         " cannot show the screen; run it in a terminal window, or set TERM to the "
         "terminal's name (TERM=xterm-256color, for example)\n";
}

std::optional<WindowSize> windowSizeOf(int fd) {
  winsize size{};
  // A size of zero rows or columns counts as unknown, not as a tiny window.
  if (!::isatty(fd) || ::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return std::nullopt;
  return WindowSize{size.ws_row, size.ws_col};
}

// An unknown size has to count as fitting: TerminalDisplay::refresh dereferences the size whenever
// this is false.
bool holdsPicture(std::optional<WindowSize> size) {
  return !size || (size->rows >= screenRows && size->columns >= screenColumns);
}

}  // namespace quorvel
