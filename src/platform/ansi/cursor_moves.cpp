#include "platform/ansi/cursor_moves.h"

#include "platform/ansi/escape_sequences.h"

namespace quorvel {

namespace {

void appendVertical(std::string& out, int rows) {
  if (rows != 0) escape::appendCounted(out, rows > 0 ? rows : -rows, rows > 0 ? 'B' : 'A');
}

void appendHorizontal(std::string& out, int columns) {
  if (columns != 0)
    escape::appendCounted(out, columns > 0 ? columns : -columns, columns > 0 ? 'C' : 'D');
}

// CUP, leaving out the parameters that are 1.
void appendAbsolute(std::string& out, CursorPosition to) {
  out += "\x1b[";
  if (to.row != 1 || to.column != 1) escape::appendNumber(out, to.row);
  if (to.column != 1) {
    out += ';';
    escape::appendNumber(out, to.column);
  }
  out += 'H';
}

// The sizes of those, so that only the move chosen is made (a frame makes
// hundreds of moves).
std::size_t moveSize(int count) {
  if (count == 0) return 0;
  return escape::countedSize(count < 0 ? -count : count);
}
std::size_t absoluteSize(CursorPosition to) {
  if (to.column != 1) return 4 + escape::digitsOf(to.row) + escape::digitsOf(to.column);
  return to.row == 1 ? 3 : 3 + escape::digitsOf(to.row);
}

enum class Way { none, absolute, carriageReturn, relative };
struct Choice {
  Way way;
  std::size_t size;
};

// The first shortest of: the absolute move, CR with a vertical move (to
// column 1), a vertical with a horizontal move (no wrap pending).
Choice choose(std::optional<KnownCursor> from, CursorPosition to) {
  if (from && !from->wrapPending && from->at == to) return {Way::none, 0};
  Choice best{Way::absolute, absoluteSize(to)};
  if (!from) return best;
  const int rows = to.row - from->at.row;
  if (to.column == 1 && 1 + moveSize(rows) < best.size)
    best = {Way::carriageReturn, 1 + moveSize(rows)};
  const std::size_t relative = moveSize(rows) + moveSize(to.column - from->at.column);
  if (!from->wrapPending && relative < best.size) best = {Way::relative, relative};
  return best;
}

}  // namespace

void appendCursorMove(std::string& out, std::optional<KnownCursor> from, CursorPosition to) {
  switch (choose(from, to).way) {
    case Way::none:
      return;
    case Way::carriageReturn:
      out += escape::carriageReturn;
      appendVertical(out, to.row - from->at.row);
      return;
    case Way::relative:
      appendVertical(out, to.row - from->at.row);
      appendHorizontal(out, to.column - from->at.column);
      return;
    case Way::absolute:
      appendAbsolute(out, to);
      return;
  }
}

std::size_t cursorMoveSize(std::optional<KnownCursor> from, CursorPosition to) {
  return choose(from, to).size;
}

}  // namespace quorvel
