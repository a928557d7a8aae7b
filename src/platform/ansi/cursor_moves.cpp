/*
 * Builds the candidate sequences for a cursor move and keeps the one with the fewest bytes. The
 * absolute move needs no known position and is the starting point; a carriage return or relative
 * moves compete where the known position allows them.
 */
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

void keepShorter(std::string& best, std::string candidate) {
  // A tie keeps the earlier candidate: from 5,10 to 6,1 the absolute move and the carriage return
  // with CUD both take 4 bytes, so the absolute move stays.
  if (candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

std::string cursorMove(std::optional<KnownCursor> from, CursorPosition to) {
  if (from && !from->wrapPending && from->at == to) return "";
  std::string best = absolute(to);
  if (!from) return best;
  const int rows = to.row - from->at.row;
  if (to.column == 1) keepShorter(best, std::string(escape::carriageReturn) + vertical(rows));
  if (!from->wrapPending)
    keepShorter(best, vertical(rows) + horizontal(to.column - from->at.column));
  return best;
}

}  // namespace quorvel
