// Prints every glyph the console can show (code page 437, as UTF-8) on one
// line: the characters that the page's font must hold.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/ansi/glyph_table.h"

int main() {
  std::string glyphs;
  for (int code = 0; code < 256; ++code)
    glyphs += quorvel::glyphBytes(quorvel::GlyphSet::utf8, static_cast<std::uint8_t>(code));
  std::puts(glyphs.c_str());
  return 0;
}
