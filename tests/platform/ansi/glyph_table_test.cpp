#include "platform/ansi/glyph_table.h"

#include <gtest/gtest.h>

#include <utility>

#include "console/code_page_437.h"

namespace quorvel {
namespace {

std::string glyph(GlyphSet set, int code) {
  return glyphBytes(set, static_cast<std::uint8_t>(code));
}

TEST(GlyphTable, Utf8SpotChecks) {
  EXPECT_EQ(glyph(GlyphSet::utf8, 0), " ");
  EXPECT_EQ(glyph(GlyphSet::utf8, 1), "\u263A");
  EXPECT_EQ(glyph(GlyphSet::utf8, 8), "\u25D8");
  EXPECT_EQ(glyph(GlyphSet::utf8, 127), "\u2302");
  EXPECT_EQ(glyph(GlyphSet::utf8, 128), "\u00C7");
  EXPECT_EQ(glyph(GlyphSet::utf8, 196), "\u2500");
  EXPECT_EQ(glyph(GlyphSet::utf8, 219), "\u2588");
  EXPECT_EQ(glyph(GlyphSet::utf8, 225), "\u00DF");
  EXPECT_EQ(glyph(GlyphSet::utf8, 255), "\u00A0");
  EXPECT_FALSE(usesLineDrawing(GlyphSet::utf8, 196));
}

TEST(GlyphTable, PrintableAsciiIsItselfInBothSets) {
  for (int code = 32; code <= 126; ++code) {
    EXPECT_EQ(glyph(GlyphSet::utf8, code), std::string(1, static_cast<char>(code)));
    EXPECT_EQ(glyph(GlyphSet::ascii, code), std::string(1, static_cast<char>(code)));
  }
}

TEST(GlyphTable, WithoutUtf8TheLineComesFromTheLineDrawingSet) {
  EXPECT_TRUE(usesLineDrawing(GlyphSet::ascii, 196));
  EXPECT_EQ(glyph(GlyphSet::ascii, 196), "q");
  EXPECT_FALSE(usesLineDrawing(GlyphSet::ascii, 205));
}

TEST(GlyphTable, WithoutUtf8EveryOtherCodeIsOnePrintableAsciiCharacter) {
  for (int code = 0; code < 256; ++code) {
    const std::string bytes = glyph(GlyphSet::ascii, code);
    ASSERT_EQ(bytes.size(), 1u) << code;
    EXPECT_GE(bytes[0], 32) << code;
    EXPECT_LE(bytes[0], 126) << code;
  }
  EXPECT_EQ(glyph(GlyphSet::ascii, 0), " ");
  EXPECT_EQ(glyph(GlyphSet::ascii, 130), "e");
}

TEST(GlyphTable, WithoutUtf8BoxLinesLookLikeTheirDirection) {
  const std::pair<int, const char*> lookAlikes[] = {
      {179, "|"}, {186, "|"}, {205, "="}, {197, "+"}, {206, "+"}, {218, "+"}, {219, "#"},
  };
  for (const auto& [code, expected] : lookAlikes)
    EXPECT_EQ(glyph(GlyphSet::ascii, code), expected) << code;
}

// The frame writer draws from the table made once: it must hold, for every
// code, the bytes and the set that the rules give.
TEST(GlyphTable, TheTableMadeOnceDrawsEveryCodeAsTheRulesDo) {
  for (const GlyphSet set : {GlyphSet::utf8, GlyphSet::ascii}) {
    const GlyphTable table(set);
    for (int code = 0; code < 256; ++code) {
      const auto byte = static_cast<std::uint8_t>(code);
      std::string drawn = "x";
      table.append(drawn, byte);
      EXPECT_EQ(drawn.substr(1), glyph(set, code)) << code;
      EXPECT_EQ(drawn.front(), 'x') << code;
      EXPECT_EQ(table.usesLineDrawing(byte), usesLineDrawing(set, byte)) << code;
    }
  }
}

TEST(GlyphTable, UnicodeMapsBackToItsCode) {
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(codeOfUnicode(unicodeOf(static_cast<std::uint8_t>(code))), code);
  EXPECT_EQ(codeOfUnicode(U' '), 32);
  EXPECT_EQ(codeOfUnicode(U'\u20AC'), std::nullopt);
}

}  // namespace
}  // namespace quorvel
