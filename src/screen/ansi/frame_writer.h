#pragma once

#include <string>

#include "screen/console_ports.h"
#include "screen/ansi/colour_sgr.h"
#include "screen/ansi/glyph_table.h"

namespace quorvel {

// Turns console cells into terminal output. It keeps a front buffer of what
// the terminal is meant to show; cells never presented stay unknown and are
// never drawn.
class FrameWriter {
 public:
  FrameWriter(ColourMode colours, GlyphSet glyphs);

  // The bytes that bring the terminal from the front buffer to `cells` for the
  // cells marked in `changed`; only cells that differ (or were unknown) are
  // drawn. The front buffer takes the new cells.
  std::string update(const CellGrid& cells, const CellMask& changed);

  // The bytes that draw every known cell of the front buffer again.
  std::string repaint() const;
  bool hasPicture() const { return known_.any(); }

 private:
  std::string draw(const CellGrid& cells, const CellMask& wanted) const;

  ColourMode colours_;
  GlyphSet glyphs_;
  CellGrid front_{};
  CellMask known_;
};

}  // namespace quorvel
