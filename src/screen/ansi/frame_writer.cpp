#include "screen/ansi/frame_writer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "screen/ansi/escape_sequences.h"

namespace quorvel {

namespace {

std::size_t at(CursorPosition position) {
  return static_cast<std::size_t>(cellIndex(position.row, position.column));
}

// Where the cursor stands after a glyph written at `position`.
KnownCursor after(CursorPosition position) {
  if (position.column == screenColumns) return {position, true};
  return {{position.row, position.column + 1}, false};
}

}  // namespace

FrameWriter::FrameWriter(ColourMode colours, GlyphSet glyphs)
    : colours_(colours), glyphs_(glyphs) {}

std::string FrameWriter::update(const CellGrid& cells, const CellMask& changed) {
  CellMask wanted;
  for (std::size_t i = 0; i < screenCells; ++i) {
    wanted[i] = changed[i] && (!known_[i] || front_[i] != cells[i]);
    if (changed[i]) front_[i] = cells[i];
  }
  known_ |= changed;
  if (!std::exchange(cutShort_, false)) return draw(wanted);
  const std::string frame = draw(known_);
  if (frame.empty()) return frame;
  return std::string(escape::cancel) + std::string(escape::asciiSet) + frame;
}

std::string FrameWriter::repaint() {
  forgetTerminalState();
  return draw(known_);
}

void FrameWriter::forgetTerminalState() {
  pen_.reset();
  cursor_.reset();
}

void FrameWriter::writeCutShort() {
  forgetTerminalState();
  cutShort_ = true;
}

// The wanted cells row by row, and again grouped by colour, each group row by
// row: a colour change can cost more than a cursor move. The groups go in
// order of first use, the largest last, so that the terminal is left in the
// colour most of the picture has, which is the one the next writes likely use.
std::string FrameWriter::draw(const CellMask& wanted) {
  std::vector<CursorPosition> inRows;
  for (int row = 1; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column)
      if (wanted[at({row, column})]) inRows.push_back({row, column});
  std::array<int, 256> rank;
  std::array<int, 256> count{};
  rank.fill(screenCells);
  for (std::size_t i = 0; i < inRows.size(); ++i) {
    const std::uint8_t attribute = front_[at(inRows[i])].attribute;
    rank[attribute] = std::min(rank[attribute], static_cast<int>(i));
    ++count[attribute];
  }
  const auto largest = std::max_element(count.begin(), count.end()) - count.begin();
  rank[static_cast<std::size_t>(largest)] = screenCells;
  std::vector<CursorPosition> byColour = inRows;
  std::stable_sort(byColour.begin(), byColour.end(), [&](CursorPosition a, CursorPosition b) {
    return rank[front_[at(a)].attribute] < rank[front_[at(b)].attribute];
  });
  Frame rows = drawInOrder(inRows);
  Frame colours = drawInOrder(byColour);
  Frame& best = colours.out.size() < rows.out.size() ? colours : rows;
  pen_ = best.pen;
  cursor_ = best.cursor;
  return std::move(best.out);
}

// The frame ends in the ASCII set, so that other output (a notice, the
// restore) is never drawn from the line-drawing set.
FrameWriter::Frame FrameWriter::drawInOrder(const std::vector<CursorPosition>& order) const {
  Frame frame{{}, pen_, cursor_, false};
  for (const CursorPosition position : order) drawCell(frame, position);
  selectSet(frame, false);
  return frame;
}

void FrameWriter::drawCell(Frame& frame, CursorPosition position) const {
  const Cell cell = front_[at(position)];
  placeCursor(frame, position);
  setPen(frame, cell.attribute);
  selectSet(frame, usesLineDrawing(glyphs_, cell.code));
  frame.out += glyphBytes(glyphs_, cell.code);
  frame.cursor = after(position);
}

void FrameWriter::placeCursor(Frame& frame, CursorPosition to) const {
  std::string move = cursorMove(frame.cursor, to);
  if (move.empty()) return;
  if (std::optional<std::string> cells = resent(frame, to, move.size())) move = std::move(*cells);
  frame.out += move;
  frame.cursor = KnownCursor{to, false};
}

std::optional<std::string> FrameWriter::resent(const Frame& frame, CursorPosition to,
                                               std::size_t limit) const {
  const std::optional<KnownCursor>& cursor = frame.cursor;
  if (!cursor || cursor->wrapPending || !frame.pen || cursor->at.row != to.row ||
      cursor->at.column > to.column)
    return std::nullopt;
  std::string bytes;
  for (int column = cursor->at.column; column < to.column; ++column) {
    const std::size_t index = at({to.row, column});
    const Cell cell = front_[index];
    if (!known_[index] || cell.attribute != *frame.pen ||
        usesLineDrawing(glyphs_, cell.code) != frame.lineDrawing)
      return std::nullopt;
    bytes += glyphBytes(glyphs_, cell.code);
    if (bytes.size() >= limit) return std::nullopt;
  }
  return bytes;
}

void FrameWriter::setPen(Frame& frame, std::uint8_t attribute) const {
  frame.out +=
      frame.pen ? colourChangeSgr(colours_, *frame.pen, attribute) : colourSgr(colours_, attribute);
  frame.pen = attribute;
}

void FrameWriter::selectSet(Frame& frame, bool lineDrawing) const {
  if (lineDrawing == frame.lineDrawing) return;
  frame.out += lineDrawing ? escape::lineDrawingSet : escape::asciiSet;
  frame.lineDrawing = lineDrawing;
}

}  // namespace quorvel
