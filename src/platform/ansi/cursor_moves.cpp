#include "platform/ansi/cursor_moves.h"

#include "platform/ansi/escape_sequences.h"

namespace quorvel {

namespace {

std::string vertical(int rows) {
  if (rows == 0) return "";
  return rows > 0 ? escape::counted(rows, 'B') : escape::counted(-rows, 'A');
}

std::string horizontal(int columns) {
  if (columns == 0) return "";
  return columns > 0 ? escape::counted(columns, 'C') : escape::counted(-columns, 'D');
}

// CUP, leaving out the parameters that are 1.
std::string absolute(CursorPosition to) {
  if (to.column != 1) return escape::cursorTo(to.row, to.column);
  return "\x1b[" + (to.row == 1 ? std::string() : std::to_string(to.row)) + "H";
}

// The sizes of those, so that only the move chosen is made (a frame makes
// hundreds of moves).
std::size_t digitsOf(int n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}
std::size_t countedSize(int count) {
  if (count == 0) return 0;
  return count == 1 || count == -1 ? 3 : 3 + digitsOf(count < 0 ? -count : count);
}
std::size_t absoluteSize(CursorPosition to) {
  if (to.column != 1) return 4 + digitsOf(to.row) + digitsOf(to.column);
  return to.row == 1 ? 3 : 3 + digitsOf(to.row);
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
  if (to.column == 1 && 1 + countedSize(rows) < best.size)
    best = {Way::carriageReturn, 1 + countedSize(rows)};
  const std::size_t relative = countedSize(rows) + countedSize(to.column - from->at.column);
  if (!from->wrapPending && relative < best.size) best = {Way::relative, relative};
  return best;
}

}  // namespace

std::string cursorMove(std::optional<KnownCursor> from, CursorPosition to) {
  switch (choose(from, to).way) {
    case Way::none:
      return "";
    case Way::carriageReturn:
      return std::string(escape::carriageReturn) + vertical(to.row - from->at.row);
    case Way::relative:
      return vertical(to.row - from->at.row) + horizontal(to.column - from->at.column);
    case Way::absolute:
      break;
  }
  return absolute(to);
}

std::size_t cursorMoveSize(std::optional<KnownCursor> from, CursorPosition to) {
  return choose(from, to).size;
}

}  // namespace quorvel
