/*
 * Joins the closing escape sequences into one string, in sending order, and writes nothing itself.
 */
#include "platform/terminal/terminal_restore.h"

#include "platform/ansi/escape_sequences.h"

namespace quorvel {

std::string restoreSequence(LastPicture picture, std::optional<WindowSize> grownFrom,
                            bool cancelFirst) {
  // Must stay in front: writeOut skips exactly these bytes when no sequence was cut.
  std::string out(cancelFirst ? escape::cancel : "");
  out += escape::asciiSet;
  out += escape::resetColours;
  if (picture == LastPicture::cleared) {
    out += escape::eraseWindow;
    out += escape::cursorTo(1, 1);
  } else {
    out += escape::cursorTo(screenRows, 1);
  }
  out += escape::showCursor;
  // prepare keeps 64 bytes at most, so a longer string loses this request first.
  if (grownFrom) out += escape::windowSizeRequest(grownFrom->rows, grownFrom->columns);
  return out;
}

}  // namespace quorvel
