#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// How code page 437 glyphs reach the terminal: as UTF-8 characters, or, where
// the locale's character set is not UTF-8, as ASCII look-alikes with the
// horizontal line taken from the terminal's line-drawing set.
enum class GlyphSet { utf8, ascii };

// Whether the glyph is drawn from the line-drawing set (selected by ESC ( 0).
bool usesLineDrawing(GlyphSet set, std::uint8_t code);

// The bytes that draw the glyph, in the character set the glyph uses.
std::string glyphBytes(GlyphSet set, std::uint8_t code);

// Those bytes for every code, made once for the set: a frame draws
// thousands of glyphs.
class GlyphTable {
 public:
  explicit GlyphTable(GlyphSet set);
  void append(std::string& out, std::uint8_t code) const {
    const Glyph& glyph = glyphs_[code];
    out.append(glyph.bytes.data(), glyph.size);
  }
  std::size_t size(std::uint8_t code) const { return glyphs_[code].size; }
  bool usesLineDrawing(std::uint8_t code) const { return glyphs_[code].lineDrawing; }

 private:
  struct Glyph {
    std::array<char, 3> bytes{};
    std::uint8_t size = 0;
    bool lineDrawing = false;
  };
  std::array<Glyph, 256> glyphs_{};
};

}  // namespace quorvel
