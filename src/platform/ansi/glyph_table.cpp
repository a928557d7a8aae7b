/*
 * Works out the bytes that draw each of the 256 character codes and stores them in a table, so
 * that drawing a glyph is only a lookup. In the ASCII set a code becomes one look-alike byte,
 * except the horizontal line, which is sent as a letter for the line-drawing set; otherwise it
 * goes through Unicode to UTF-8. The bytes alone don't say which set they need, so usesLineDrawing
 * has to be asked too.
 */
#include "platform/ansi/glyph_table.h"

#include <algorithm>
#include <string_view>

#include "console/character_codes.h"
#include "console/code_page_437.h"

namespace quorvel {

namespace {

constexpr char lineDrawingHorizontal = 'q';

// ASCII look-alikes of the codes outside 32-126, in code order.
constexpr std::string_view lowLookAlikes = " oo*+++*#o#mfdd*><|!PS_|^v><L-^v";
constexpr char deleteLookAlike = '^';
constexpr std::string_view highLookAlikes =
    "CueaaaaceeeiiiAA"   // 128
    "EaAooouuyOUcLYPf"   // 144
    "aiounNao?--24!<>"   // 160
    "###|++++++|+++++"   // 176
    "++++-++++++++=++"   // 192
    "+++++++++++#####"   // 208
    "aBGpSsutFTOd8fen"   // 224
    "=+><()/~o..vn2# ";  // 240

constexpr char asciiLookAlike(std::uint8_t code) {
  if (code < 32) return lowLookAlikes[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return deleteLookAlike;
  // Code 130 takes index 2, 'e'; a character added or lost shifts every later look-alike.
  return highLookAlikes[code - 128u];
}

// Code page 437 lies wholly in the Basic Multilingual Plane: three bytes at most.
void appendUtf8(std::string& out, char32_t character) {
  const auto byte = [](char32_t value) { return static_cast<char>(value); };
  if (character < 0x80) {
    out += byte(character);
  } else if (character < 0x800) {
    out += byte(0xC0 | (character >> 6));
    out += byte(0x80 | (character & 0x3F));
  } else {
    // U+2500 becomes E2 94 80.
    out += byte(0xE0 | (character >> 12));
    out += byte(0x80 | ((character >> 6) & 0x3F));
    out += byte(0x80 | (character & 0x3F));
  }
}

}  // namespace

bool usesLineDrawing(GlyphSet set, std::uint8_t code) {
  return set == GlyphSet::ascii && code == horizontalLineGlyph;
}

std::string glyphBytes(GlyphSet set, std::uint8_t code) {
  // Must come first, or the line would get its look-alike while usesLineDrawing still reports the
  // other set.
  if (usesLineDrawing(set, code)) return std::string(1, lineDrawingHorizontal);
  if (set == GlyphSet::ascii) return std::string(1, asciiLookAlike(code));
  std::string bytes;
  appendUtf8(bytes, unicodeOf(code));
  return bytes;
}

GlyphTable::GlyphTable(GlyphSet set) {
  // A std::uint8_t counter would wrap from 255 to 0 and never end the loop.
  for (std::size_t code = 0; code < glyphs_.size(); ++code) {
    const std::string bytes = glyphBytes(set, static_cast<std::uint8_t>(code));
    Glyph& glyph = glyphs_[code];
    // Nothing checks the length here: a glyph over three bytes would overrun the array.
    std::copy(bytes.begin(), bytes.end(), glyph.bytes.begin());
    glyph.size = static_cast<std::uint8_t>(bytes.size());
    // Qualified because the member of the same name hides the free function.
    glyph.lineDrawing = quorvel::usesLineDrawing(set, static_cast<std::uint8_t>(code));
  }
}
}  // namespace quorvel
