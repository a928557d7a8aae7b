#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console_ports.h"
#include "platform/ansi/colour_sgr.h"
#include "platform/ansi/cursor_moves.h"
#include "platform/ansi/glyph_table.h"

namespace quorvel {

// Turns console cells into terminal output. It keeps a front buffer of what
// the terminal is meant to show (cells never presented stay unknown and are
// never drawn), and the colours and cursor position the last write left the
// terminal with, so that a write sends only the cells that differ, the colour
// parameters that differ and the shortest cursor moves, re-sending unchanged
// cells where that is shorter than a move. The cells go out row by row or
// colour by colour, whichever is shorter.
//
// Long blank runs are erased instead of written, but only on a terminal that
// erases in the background colour last set (back-colour-erase): elsewhere an
// erase takes the terminal's own colours, and every cell here has colours of
// its own. Within a row an erase counts its cells; to the end of the row, or
// the whole window at once, only while the window is exactly the picture's
// size, so that nothing beside or below the picture changes colour.
class FrameWriter {
 public:
  FrameWriter(ColourMode colours, GlyphSet glyphs, bool backColourErase = false);

  // The bytes that bring the terminal from the front buffer to `cells` for the
  // cells marked in `changed`; only cells that differ (or were unknown) are
  // drawn. The front buffer takes the new cells. Drawn colour by colour, the
  // cells of `next`'s colours go last, so that the next write need not set them.
  std::string update(const CellGrid& cells, const CellMask& changed, NextWrite next);

  // The bytes that erase the window and draw every known cell of the front
  // buffer again, from scratch.
  std::string repaint();
  bool hasPicture() const { return known_.any(); }

  // Whether the window is exactly 80 x 25 (told again on every resize).
  void setWindowIsPicture(bool exactly) { windowIsPicture_ = exactly; }

  // Other output came in between (a notice, a restore, a stop): the next
  // write selects the ASCII set, sets the colours and places the cursor from
  // scratch.
  void forgetTerminalState();
  // A write did not complete: the terminal may hold any part of the drawing,
  // and a sequence cut in two where `insideSequence` (SequenceScanner tells).
  // The next write cancels that sequence, and only then (CAN is a glyph on
  // some terminals), and draws every known cell again, from scratch.
  void writeCutShort(bool insideSequence);

 private:
  // One way of drawing the frame, with the colours, cursor and set it leaves.
  struct Drawing {
    std::string out;
    std::optional<std::uint8_t> attribute;
    std::optional<KnownCursor> cursor;
    bool lineDrawing = false;
  };
  // Cells by their index, row by row: a whole picture's order is 4 kB.
  using CellNumber = std::uint16_t;
  using Order = std::vector<CellNumber>;

  // One way the frame may be drawn: where it starts and the cells in order.
  struct Trial {
    Drawing start;
    Order order;
  };

  std::string draw(const CellMask& wanted);
  // The drawing chosen: what it leaves becomes what the terminal is known to
  // hold, and its bytes go out.
  std::string commit(Drawing drawing);
  // The two ways of drawing the cells from `start`: row by row, and grouped
  // by colour where that is another order.
  void addTrials(std::vector<Trial>& trials, const Drawing& start, const CellMask& cells) const;
  // The shortest of the trials' drawings, the earlier trial winning a tie.
  Drawing shortest(const std::vector<Trial>& trials) const;
  // Fewer bytes than a trial's drawing comes to cannot be: its colour
  // changes, the glyphs that no erase can stand in for, the least a blank run
  // and a cursor move can cost.
  std::size_t leastSize(const Trial& trial) const;
  Order byColour(const Order& inRows) const;
  std::optional<Drawing> drawInOrder(Drawing drawing, const Order& order, std::size_t limit) const;
  std::size_t drawFrom(Drawing& drawing, const Order& order, std::size_t index) const;
  void drawCell(Drawing& drawing, CursorPosition at) const;
  bool wholeWindowErases() const { return backColourErase_ && windowIsPicture_; }
  // The window erased, and the cells then still to be drawn.
  std::optional<std::pair<Drawing, CellMask>> erasedWindow() const;
  // How many cells from order[index] on are blanks of one attribute side by
  // side in a row, worth erasing rather than writing; 0 when not.
  std::size_t erasableRun(const Drawing& drawing, const Order& order, std::size_t index) const;
  bool erasesToRowEnd(CursorPosition from, std::size_t cells) const;
  void appendErase(std::string& out, CursorPosition from, std::size_t cells) const;
  std::size_t eraseSize(CursorPosition from, std::size_t cells) const;
  void placeCursor(Drawing& drawing, CursorPosition to) const;
  // Sends the known cells from the cursor up to `to` on its row again, in
  // the present colours and set, where all can be and they come to fewer
  // than `limit` bytes; whether it did.
  bool sendAgain(Drawing& drawing, CursorPosition to, std::size_t limit) const;
  void setAttribute(Drawing& drawing, std::uint8_t attribute) const;
  void selectSet(Drawing& drawing, bool lineDrawing) const;

  ColourSequences colours_;
  GlyphSet glyphs_;
  GlyphTable glyphTable_;
  bool backColourErase_;
  bool windowIsPicture_ = false;
  CellGrid front_{};
  CellMask known_;
  // The colours the terminal is set to, where known.
  std::optional<std::uint8_t> terminalAttribute_;
  std::optional<KnownCursor> cursor_;
  NextWrite next_;
  bool asciiSetKnown_ = true;  // the run starts in it
  bool cutShort_ = false;
  bool cancelFirst_ = false;
};

}  // namespace quorvel
