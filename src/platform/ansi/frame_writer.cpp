#include "platform/ansi/frame_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "platform/ansi/escape_sequences.h"

namespace quorvel {

namespace {

constexpr std::uint8_t blankCode = 32;
// After a write cut short, a UTF-8 character cut in two ends, as a
// replacement glyph, where some terminals put it only at the next glyph that
// is not ASCII: a no-break space at home takes it, and the cells there are
// drawn again with all the others.
constexpr std::uint8_t noBreakSpaceCode = 255;
// Erasing the whole window and drawing the rest of the picture again is not
// tried for fewer changed cells: it cannot often win there, and it costs the
// time of drawing the whole picture on every echoed key.
constexpr std::size_t fewestForWholeErase = screenCells / 4;
constexpr std::size_t noLimit = std::numeric_limits<std::size_t>::max();
// No erase is shorter than CSI X or CSI K.
constexpr std::size_t shortestErase = 3;

// The marked cells' indices in row order, walking only the rows' spans.
template <typename Visit>
void forEachMarked(const CellMask& mask, Visit visit) {
  for (int row = 1; row <= screenRows; ++row) {
    const ColumnSpan span = mask.span(row);
    for (int column = span.first; column <= span.last; ++column)
      if (mask[cellIndex(row, column)]) visit(cellIndex(row, column));
  }
}

// Whether order[index + cells] is the cell `cells` to the right of
// order[index], in the same row.
template <typename Order>
bool followsInRow(const Order& order, std::size_t index, std::size_t cells) {
  return index + cells < order.size() && order[index + cells] == order[index] + cells &&
         order[index] % screenColumns + cells < screenColumns;
}

std::size_t at(CursorPosition position) {
  return cellIndex(position.row, position.column);
}

CursorPosition positionOf(std::size_t index) {
  return {static_cast<int>(index) / screenColumns + 1, static_cast<int>(index) % screenColumns + 1};
}

CursorPosition rightOf(CursorPosition position, std::size_t cells) {
  return {position.row, position.column + static_cast<int>(cells)};
}

// The least that brings the cursor from the cell `from` was drawn in (or from
// the start of the blank run it ended, not as far on) to the cell `to`:
// nothing to the next cell of the row; to another row, a move of 3 bytes or
// more; back to column 1, a carriage return; back elsewhere, a move; on along
// the row, a move or the cells between sent again, a byte each at least.
std::size_t leastMoveSize(std::size_t from, std::size_t to) {
  constexpr std::size_t shortestMove = 3;
  if (from / screenColumns != to / screenColumns) return shortestMove;
  if (to == from + 1) return 0;
  if (to < from) return to % screenColumns == 0 ? 1 : shortestMove;
  return std::min(to - from - 1, shortestMove);
}

// Where the cursor stands after a glyph written at `position`.
KnownCursor after(CursorPosition position) {
  if (position.column == screenColumns) return {position, true};
  return {rightOf(position, 1), false};
}

}  // namespace

FrameWriter::FrameWriter(ColourMode colours, GlyphSet glyphs, bool backColourErase)
    : colours_(colours), glyphs_(glyphs), glyphTable_(glyphs), backColourErase_(backColourErase) {}

std::string FrameWriter::update(const CellGrid& cells, const CellMask& changed, NextWrite next) {
  next_ = next;
  CellMask wanted;
  forEachMarked(changed, [&](std::size_t i) {
    if (!known_[i] || front_[i] != cells[i]) wanted.set(i);
    front_[i] = cells[i];
  });
  known_ |= changed;
  if (!std::exchange(cutShort_, false)) return draw(wanted);
  const std::string frame = draw(known_);
  if (frame.empty()) return frame;
  std::string ender;
  if (glyphs_ == GlyphSet::utf8) {
    ender = "\x1b[H";
    glyphTable_.append(ender, noBreakSpaceCode);
  }
  const std::string_view cancel = std::exchange(cancelFirst_, false) ? escape::cancel : "";
  return std::string(cancel) + ender + frame;
}

std::string FrameWriter::repaint() {
  forgetTerminalState();
  std::vector<Trial> trials;
  if (std::optional<std::pair<Drawing, CellMask>> erased = erasedWindow()) {
    addTrials(trials, erased->first, erased->second);
  } else {
    const Drawing erasedAsFound{
        std::string(escape::resetColours) + std::string(escape::eraseWindow), std::nullopt,
        std::nullopt, false};
    addTrials(trials, erasedAsFound, known_);
  }
  return commit(shortest(trials));
}

void FrameWriter::forgetTerminalState() {
  terminalAttribute_.reset();
  cursor_.reset();
  asciiSetKnown_ = false;
}

void FrameWriter::writeCutShort(bool insideSequence) {
  forgetTerminalState();
  cutShort_ = true;
  cancelFirst_ = insideSequence;
}

// The window as it is wins a tie with the window erased.
std::string FrameWriter::draw(const CellMask& wanted) {
  std::vector<Trial> trials;
  addTrials(trials, Drawing{{}, terminalAttribute_, cursor_, false}, wanted);
  if (wanted.count() >= fewestForWholeErase)
    if (std::optional<std::pair<Drawing, CellMask>> erased = erasedWindow())
      addTrials(trials, erased->first, erased->second);
  return commit(shortest(trials));
}

// Every frame is drawn as if the ASCII set were in; where that is not known,
// the frame selects it first.
std::string FrameWriter::commit(Drawing drawing) {
  terminalAttribute_ = drawing.attribute;
  cursor_ = drawing.cursor;
  if (drawing.out.empty() || std::exchange(asciiSetKnown_, true)) return std::move(drawing.out);
  return std::string(escape::asciiSet) + drawing.out;
}

// The cells row by row, and again grouped by colour, each group row by row:
// a colour change can cost more than a cursor move. The groups go in order
// of first use, but the one in the colours the console writes in next goes
// last (the largest, where there is none of those). Where the groups come in
// row order already (one colour, most often), there is one trial. Row by row
// wins a tie.
void FrameWriter::addTrials(std::vector<Trial>& trials, const Drawing& start,
                            const CellMask& cells) const {
  Order inRows;
  inRows.reserve(cells.count());
  forEachMarked(cells, [&](std::size_t i) { inRows.push_back(static_cast<CellNumber>(i)); });
  Order inColours = byColour(inRows);
  const bool another = inColours != inRows;
  trials.push_back({start, std::move(inRows)});
  if (another) trials.push_back({start, std::move(inColours)});
}

// The trials are drawn from the least they may come to up: one that cannot
// beat the shortest drawing so far is not drawn, and one that can is given up
// once it comes to more. Most frames are drawn once or twice.
FrameWriter::Drawing FrameWriter::shortest(const std::vector<Trial>& trials) const {
  if (trials.size() == 1) return std::move(*drawInOrder(trials[0].start, trials[0].order, noLimit));
  std::vector<std::pair<std::size_t, std::size_t>> byLeast;  // least size, trial
  for (std::size_t i = 0; i < trials.size(); ++i) byLeast.emplace_back(leastSize(trials[i]), i);
  std::sort(byLeast.begin(), byLeast.end());
  std::optional<Drawing> best;
  std::size_t bestTrial = 0;
  for (const auto& [least, trial] : byLeast) {
    if (best && (least > best->out.size() || (least == best->out.size() && trial > bestTrial)))
      break;
    const std::size_t limit = !best               ? noLimit
                              : trial < bestTrial ? best->out.size()
                                                  : best->out.size() - 1;
    if (std::optional<Drawing> drawing =
            drawInOrder(trials[trial].start, trials[trial].order, limit)) {
      best = std::move(drawing);
      bestTrial = trial;
    }
  }
  return std::move(*best);
}

// Every cell is drawn in its own colours, so the colour changes come to the
// same bytes whatever else the drawing does. A blank may be erased instead,
// where the terminal erases in colour, but a run of them costs its cells or
// an erase, whichever is less. Where the order leaves the cell after the last
// one, the cursor moves or cells are sent again, at the least as below.
std::size_t FrameWriter::leastSize(const Trial& trial) const {
  std::size_t size = trial.start.out.size();
  std::optional<std::uint8_t> attribute = trial.start.attribute;
  std::size_t blankRun = 0;
  for (std::size_t i = 0; i < trial.order.size(); ++i) {
    const Cell cell = front_[trial.order[i]];
    const bool follows = i > 0 && followsInRow(trial.order, i - 1, 1);
    if (i > 0 && !follows) size += leastMoveSize(trial.order[i - 1], trial.order[i]);
    // A blank run goes on in the colours of the blank before.
    const bool runGoesOn = blankRun > 0 && follows && attribute == cell.attribute;
    if (attribute != cell.attribute)
      size += attribute ? colours_.changeSize(*attribute, cell.attribute)
                        : colours_.sgrSize(cell.attribute);
    attribute = cell.attribute;
    if (!backColourErase_ || cell.code != blankCode) {
      size += glyphTable_.size(cell.code);
      blankRun = 0;
      continue;
    }
    blankRun = runGoesOn ? blankRun + 1 : 1;
    if (blankRun <= shortestErase) ++size;
  }
  return size;
}

// The cells in colour groups, each group in the order given, the groups in
// order of their first cell: a counting sort on the attribute.
FrameWriter::Order FrameWriter::byColour(const Order& inRows) const {
  if (inRows.empty()) return {};
  std::array<std::size_t, 256> count{};
  std::vector<std::uint8_t> firstUse;
  for (const CellNumber cell : inRows)
    if (count[front_[cell].attribute]++ == 0) firstUse.push_back(front_[cell].attribute);
  // The largest group, the lowest attribute among equals.
  const auto largest = std::max_element(firstUse.begin(), firstUse.end(), [&](auto a, auto b) {
    return count[a] < count[b] || (count[a] == count[b] && a > b);
  });
  const std::uint8_t last = count[next_.attribute] == 0 ? *largest : next_.attribute;
  std::array<std::size_t, 256> next{};
  std::size_t start = 0;
  for (const std::uint8_t attribute : firstUse)
    if (attribute != last) {
      next[attribute] = start;
      start += count[attribute];
    }
  next[last] = start;
  Order ordered(inRows.size());
  for (const CellNumber cell : inRows) ordered[next[front_[cell].attribute]++] = cell;
  return ordered;
}

// The frame ends in the ASCII set, so that other output (a notice, the
// restore) is never drawn from the line-drawing set.
std::optional<FrameWriter::Drawing> FrameWriter::drawInOrder(Drawing drawing, const Order& order,
                                                             std::size_t limit) const {
  drawing.out.reserve(drawing.out.size() + order.size() * 2);
  for (std::size_t i = 0; i < order.size();) {
    i += drawFrom(drawing, order, i);
    if (drawing.out.size() > limit) return std::nullopt;
  }
  selectSet(drawing, false);
  if (drawing.out.size() > limit) return std::nullopt;
  return drawing;
}

// Draws order[index], or erases the blank run that starts there; how many
// cells of the order that took.
std::size_t FrameWriter::drawFrom(Drawing& drawing, const Order& order, std::size_t index) const {
  const CursorPosition position = positionOf(order[index]);
  placeCursor(drawing, position);
  const std::size_t run = erasableRun(drawing, order, index);
  if (run == 0) {
    drawCell(drawing, position);
    return 1;
  }
  setAttribute(drawing, front_[at(position)].attribute);
  appendErase(drawing.out, position, run);
  return run;
}

void FrameWriter::drawCell(Drawing& drawing, CursorPosition position) const {
  const Cell cell = front_[at(position)];
  setAttribute(drawing, cell.attribute);
  selectSet(drawing, glyphTable_.usesLineDrawing(cell.code));
  glyphTable_.append(drawing.out, cell.code);
  drawing.cursor = after(position);
}

// The window erased in the colours of the commonest known blank, then every
// known cell but those blanks to be drawn again (nothing where the terminal
// cannot). The cursor does not move; only a pending wrap is not sure to
// survive the erase.
std::optional<std::pair<FrameWriter::Drawing, CellMask>> FrameWriter::erasedWindow() const {
  if (!wholeWindowErases()) return std::nullopt;
  std::array<int, 256> blanks{};
  for (std::size_t i = 0; i < screenCells; ++i)
    if (known_[i] && front_[i].code == blankCode) ++blanks[front_[i].attribute];
  const auto commonest = std::max_element(blanks.begin(), blanks.end());
  if (*commonest == 0) return std::nullopt;
  const Cell blank{blankCode, static_cast<std::uint8_t>(commonest - blanks.begin())};
  Drawing erased{{}, terminalAttribute_, cursor_, false};
  setAttribute(erased, blank.attribute);
  erased.out += escape::eraseWindow;
  if (erased.cursor && erased.cursor->wrapPending) erased.cursor.reset();
  CellMask rest = known_;
  for (std::size_t i = 0; i < screenCells; ++i)
    if (front_[i] == blank) rest.reset(i);
  return std::pair{std::move(erased), rest};
}

// An erase costs its own sequence and the move past the run where the order
// goes on right after it; writing the blanks costs one byte each (and the
// ASCII set, where the line-drawing set is in).
std::size_t FrameWriter::erasableRun(const Drawing& drawing, const Order& order,
                                     std::size_t index) const {
  const Cell blank = front_[order[index]];
  if (!backColourErase_ || blank.code != blankCode) return 0;
  const CursorPosition first = positionOf(order[index]);
  std::size_t run = 1;
  while (followsInRow(order, index, run) && front_[order[index + run]] == blank) ++run;
  const std::size_t written = run + (drawing.lineDrawing ? escape::asciiSet.size() : 0);
  if (written <= shortestErase) return 0;
  std::size_t erase = eraseSize(first, run);
  if (followsInRow(order, index, run))
    erase += cursorMoveSize(KnownCursor{first, false}, rightOf(first, run));
  return erase < written ? run : 0;
}

// To the end of the row only where the window is the picture's size.
bool FrameWriter::erasesToRowEnd(CursorPosition from, std::size_t cells) const {
  return windowIsPicture_ && rightOf(from, cells).column > screenColumns;
}

void FrameWriter::appendErase(std::string& out, CursorPosition from, std::size_t cells) const {
  if (erasesToRowEnd(from, cells))
    out += escape::eraseToRowEnd;
  else
    escape::appendCounted(out, static_cast<int>(cells), 'X');
}

std::size_t FrameWriter::eraseSize(CursorPosition from, std::size_t cells) const {
  if (erasesToRowEnd(from, cells)) return escape::eraseToRowEnd.size();
  return escape::countedSize(static_cast<int>(cells));
}

void FrameWriter::placeCursor(Drawing& drawing, CursorPosition to) const {
  // Most cells follow the one before: no move, known without sizing one.
  if (drawing.cursor == KnownCursor{to, false}) return;
  const std::size_t moveSize = cursorMoveSize(drawing.cursor, to);
  if (!sendAgain(drawing, to, moveSize)) appendCursorMove(drawing.out, drawing.cursor, to);
  drawing.cursor = KnownCursor{to, false};
}

bool FrameWriter::sendAgain(Drawing& drawing, CursorPosition to, std::size_t limit) const {
  const std::optional<KnownCursor>& cursor = drawing.cursor;
  if (!cursor || cursor->wrapPending || !drawing.attribute || cursor->at.row != to.row ||
      cursor->at.column > to.column)
    return false;
  const std::size_t start = drawing.out.size();
  for (int column = cursor->at.column; column < to.column; ++column) {
    const std::size_t index = at({to.row, column});
    const Cell cell = front_[index];
    const bool asDrawn = known_[index] && cell.attribute == *drawing.attribute &&
                         glyphTable_.usesLineDrawing(cell.code) == drawing.lineDrawing;
    if (asDrawn) glyphTable_.append(drawing.out, cell.code);
    if (!asDrawn || drawing.out.size() - start >= limit) {
      drawing.out.resize(start);
      return false;
    }
  }
  return true;
}

void FrameWriter::setAttribute(Drawing& drawing, std::uint8_t attribute) const {
  if (drawing.attribute == attribute) return;
  if (drawing.attribute)
    colours_.appendChange(drawing.out, *drawing.attribute, attribute);
  else
    colours_.appendSgr(drawing.out, attribute);
  drawing.attribute = attribute;
}

void FrameWriter::selectSet(Drawing& drawing, bool lineDrawing) const {
  if (lineDrawing == drawing.lineDrawing) return;
  drawing.out += lineDrawing ? escape::lineDrawingSet : escape::asciiSet;
  drawing.lineDrawing = lineDrawing;
}

}  // namespace quorvel
