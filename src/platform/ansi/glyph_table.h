#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// How code page 437 glyphs reach the terminal: as UTF-8 characters, or, where
// the locale's character set is not UTF-8, as ASCII look-alikes with the
// horizontal line taken from the terminal's line-drawing set.
enum class GlyphSet { utf8, ascii };

// Whether the glyph is drawn from the line-drawing set (selected by ESC ( 0).
bool usesLineDrawing(GlyphSet set, std::uint8_t code);

// The bytes that draw the glyph, in the character set the glyph uses, on
// their own or added to `out` (a frame's thousands of glyphs).
std::string glyphBytes(GlyphSet set, std::uint8_t code);
void appendGlyph(std::string& out, GlyphSet set, std::uint8_t code);

}  // namespace quorvel
