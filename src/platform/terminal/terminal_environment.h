#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ansi/colour_sgr.h"
#include "platform/ansi/glyph_table.h"
#include "platform/terminal/terminal_description.h"

namespace quorvel {

// The colours the environment settles (each argument null when unset):
// QUORVEL_COLORS "16", "256", "truecolor" or "24bit", case aside, first, for
// a terminal that answers wrongly (other values count as unset); then
// COLORTERM wherever it is set: "truecolor" or "24bit" for exact colours,
// anything else for what the terminal's name and entry say (`ofTerm`).
// Nothing when neither settles it: the terminal is asked.
std::optional<ColourMode> settledColourMode(const char* forced, const char* colorTerm,
                                            ColourMode ofTerm);
std::optional<ColourMode> settledColourModeFromEnvironment(ColourMode ofTerm);
// The one line (for standard error) saying that a QUORVEL_COLORS value that
// names no colours was ignored; nothing for a known value, an empty one or none.
std::optional<std::string> ignoredColourSetting(const char* forced);
// What TERM says: its entry's direct colour (RGB) or colour count where the
// entry has them; else the fixed 256 where its name has "256color"; else 16.
ColourMode colourModeOfTerm(const char* term, const TerminalDescription& description);

// Whether a character set name (nl_langinfo(CODESET)) is UTF-8.
bool isUtf8Codeset(std::string_view codeset);
// The glyphs for the user's locale (LC_CTYPE), which is left as it was found.
GlyphSet glyphSetFromLocale();

// Whether TERM (null when unset) names a terminal that cursor movement and
// colours reach: not unset, empty or "dumb".
bool termCanShowScreen(const char* term);
// The one line (for standard error) that refuses to run because the terminal on
// outputFd cannot show the screen; nothing when it can, or when the output is
// no terminal (a run recorded to a file or a pipe).
std::optional<std::string> terminalRefusal(int outputFd);

struct WindowSize {
  int rows = 0;
  int columns = 0;
  friend bool operator==(WindowSize, WindowSize) = default;
};
// The size of the window on fd; nothing when fd is no terminal or tells none.
std::optional<WindowSize> windowSizeOf(int fd);
// Whether a window holds the 80 x 25 picture; one of unknown size does.
bool holdsPicture(std::optional<WindowSize> size);

}  // namespace quorvel
