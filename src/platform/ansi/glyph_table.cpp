#include "platform/ansi/glyph_table.h"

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
    out += byte(0xE0 | (character >> 12));
    out += byte(0x80 | ((character >> 6) & 0x3F));
    out += byte(0x80 | (character & 0x3F));
  }
}

}  // namespace

bool usesLineDrawing(GlyphSet set, std::uint8_t code) {
  return set == GlyphSet::ascii && code == horizontalLineGlyph;
}

void appendGlyph(std::string& out, GlyphSet set, std::uint8_t code) {
  if (usesLineDrawing(set, code))
    out += lineDrawingHorizontal;
  else if (set == GlyphSet::ascii)
    out += asciiLookAlike(code);
  else
    appendUtf8(out, unicodeOf(code));
}

std::string glyphBytes(GlyphSet set, std::uint8_t code) {
  std::string bytes;
  appendGlyph(bytes, set, code);
  return bytes;
}
}  // namespace quorvel
