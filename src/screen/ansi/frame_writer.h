#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/ansi/colour_sgr.h"
#include "screen/ansi/cursor_moves.h"
#include "screen/ansi/glyph_table.h"
#include "screen/console_ports.h"

namespace quorvel {

// Turns console cells into terminal output. It keeps a front buffer of what
// the terminal is meant to show (cells never presented stay unknown and are
// never drawn), and the colours and cursor position the last write left the
// terminal with, so that a write sends only the cells that differ, the colour
// parameters that differ and the shortest cursor moves, re-sending unchanged
// cells where that is shorter than a move. The cells go out row by row or
// colour by colour, whichever is shorter. Blank runs are written as blanks:
// an erase would take the terminal's own background where it has no
// back-colour-erase, and every cell here has colours of its own.
class FrameWriter {
 public:
  FrameWriter(ColourMode colours, GlyphSet glyphs);

  // The bytes that bring the terminal from the front buffer to `cells` for the
  // cells marked in `changed`; only cells that differ (or were unknown) are
  // drawn. The front buffer takes the new cells.
  std::string update(const CellGrid& cells, const CellMask& changed);

  // The bytes that draw every known cell of the front buffer again, on a
  // window that other output has just erased.
  std::string repaint();
  bool hasPicture() const { return known_.any(); }

  // Other output came in between (a notice, a restore, a stop): the next
  // write sets the colours and places the cursor from scratch.
  void forgetTerminalState();
  // A write did not complete: the terminal may hold a sequence cut in two and
  // any part of the frame. The next write cancels the sequence and draws
  // every known cell again, from scratch.
  void writeCutShort();

 private:
  // One way of drawing the frame, with the colours, cursor and set it leaves.
  struct Frame {
    std::string out;
    std::optional<std::uint8_t> pen;
    std::optional<KnownCursor> cursor;
    bool lineDrawing = false;
  };

  std::string draw(const CellMask& wanted);
  Frame drawInOrder(const std::vector<CursorPosition>& order) const;
  void drawCell(Frame& frame, CursorPosition at) const;
  void placeCursor(Frame& frame, CursorPosition to) const;
  // The known cells from the cursor up to `to` on its row, as they would be
  // sent again in the present colours and set; nothing when some cannot be,
  // or when they come to `limit` bytes or more.
  std::optional<std::string> resent(const Frame& frame, CursorPosition to, std::size_t limit) const;
  void setPen(Frame& frame, std::uint8_t attribute) const;
  void selectSet(Frame& frame, bool lineDrawing) const;

  ColourMode colours_;
  GlyphSet glyphs_;
  CellGrid front_{};
  CellMask known_;
  std::optional<std::uint8_t> pen_;
  std::optional<KnownCursor> cursor_;
  bool cutShort_ = false;
};

}  // namespace quorvel
