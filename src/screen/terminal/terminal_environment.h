#pragma once

#include <string_view>

#include "screen/ansi/colour_sgr.h"
#include "screen/ansi/glyph_table.h"

namespace quorvel {

// The colours a terminal announces: COLORTERM "truecolor" or "24bit" for exact
// colours, a TERM naming "256color" for the fixed 256; null when unset.
ColourMode colourModeFor(const char* colorTerm, const char* term);
ColourMode colourModeFromEnvironment();

// Whether a character set name (nl_langinfo(CODESET)) is UTF-8.
bool isUtf8Codeset(std::string_view codeset);
// The glyphs for the user's locale (LC_CTYPE), which is left as it was found.
GlyphSet glyphSetFromLocale();

// Whether the window on fd holds 80 x 25 cells; an unknown size fits.
bool windowFits(int fd);

}  // namespace quorvel
