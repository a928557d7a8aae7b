#pragma once

#include <array>
#include <charconv>
#include <string>
#include <string_view>

// Every sequence the terminal layer sends (ECMA-48 and xterm), and what it does:
//
//   CSI row ; column H    CUP: cursor to row, column (from 1); CSI row H and
//                         CSI H leave out the 1s. The cursor is only ever
//                         placed by CUP, CR and the four moves below, so the
//                         terminal's own wrapping, scrolling, tab stops and
//                         line feeds are never used.
//   CR (0x0D)             cursor to column 1 of its row, also from a wrap
//                         pending in column 80.
//   CSI n A / B / C / D   CUU, CUD, CUF, CUB: n rows up or down, n columns
//                         right or left, never past an edge (n left out when 1).
//   CSI 0 ; ... m         SGR: reset the rendition, then set both colours:
//                         30-37 / 90-97 and 40-47 (16 colours),
//                         38;5;n / 48;5;n (256 colours, n 16-255),
//                         38;2;r;g;b / 48;2;r;g;b (24-bit); 5 adds blink for
//                         attribute bit 7. Where the terminal's colours are
//                         known, CSI ... m sets only those that change, and
//                         25 ends the blink.
//   CSI n X               ECH: erase n cells from the cursor on, in its row
//                         (n left out when 1); the cursor stays.
//   CSI K                 EL: erase from the cursor to the end of its row.
//                         ECH and EL are sent only to a terminal that erases in
//                         the background colour set (back-colour-erase).
//   CSI 0 m               SGR reset, at the end and before the window notice.
//   CSI ? 25 l            DECTCEM: hide the cursor, in the first picture's write,
//                         until the end of the run.
//   CSI ? 25 h            DECTCEM: show the cursor again at the end.
//   CSI 2 J               ED: erase the window, before the notice that it is too
//                         small and before a repaint of the whole picture; in
//                         the colours of most blanks where the window is the
//                         picture's size and the terminal has back-colour-erase.
//   ESC ( 0               select the line-drawing set into G0 (code 196 drawn as
//                         'q' where the locale is not UTF-8).
//   ESC ( B               select ASCII into G0 again.
//   CSI H                 CUP to the top left, before the colour questions.
//   CSI 48:2::1:2:3 m     SGR: a direct background colour, set only to be read
//                         back: the first of the colour questions, asked at
//                         the start where the environment does not tell the
//                         colours (escape::colourQuestions).
//   DCS $ q m ST          DECRQSS: the rendition now; a terminal that keeps
//                         direct colour answers DCS 1 $ r … 48:2…1:2:3 m ST.
//   CSI c                 DA1: the primary device attributes, which every
//                         terminal answers (CSI ? … c), after the others.
//   CSI 8 ; r ; c t       xterm window operation: resize the text area to r rows
//                         and c columns; asked when the window is too small at
//                         start, and again at the end to give back its size.
//   BEL (0x07)            the bell, once for each tone.
//   CAN (0x18)            cancels a sequence the output stopped inside: a
//                         write cut short, or one a signal handler interrupted;
//                         sent before the frame or the restore after it, and
//                         only then, since konsole, qtermwidget and zutty draw
//                         a CAN that comes outside a sequence.
namespace quorvel::escape {

inline constexpr std::string_view hideCursor = "\x1b[?25l";
inline constexpr std::string_view showCursor = "\x1b[?25h";
inline constexpr std::string_view resetColours = "\x1b[0m";
inline constexpr std::string_view eraseWindow = "\x1b[2J";
inline constexpr std::string_view lineDrawingSet = "\x1b(0";
inline constexpr std::string_view asciiSet = "\x1b(B";
inline constexpr std::string_view bell = "\x07";
inline constexpr std::string_view cancel = "\x18";
inline constexpr std::string_view carriageReturn = "\r";

inline constexpr std::string_view eraseToRowEnd = "\x1b[K";

// The decimal digits of n, added to `out` without a string of their own: a
// frame writes hundreds of numbers.
inline void appendNumber(std::string& out, int n) {
  std::array<char, 12> digits;
  out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr);
}

inline std::size_t digitsOf(int n) {
  std::size_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// CSI n final, with n left out when it is 1 (the default); n is at least 1.
inline void appendCounted(std::string& out, int count, char final) {
  out += "\x1b[";
  if (count != 1) appendNumber(out, count);
  out += final;
}
inline std::size_t countedSize(int count) {
  return count == 1 ? 3 : 3 + digitsOf(count);
}

inline std::string cursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

inline std::string windowSizeRequest(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

// Whether the terminal keeps direct colour, asked so that the answers end
// with the device attributes; the rendition is reset after the read-back.
// Asked at the top left: a terminal that shows a question it does not know
// as text (qterminal prints "$qm") shows it where the first frame draws.
// Not XTGETTCAP ("RGB", "Tc"): GNU screen prints its text, and xterm, kitty
// and mlterm answer it no or not at all where they do keep direct colour.
inline constexpr std::string_view colourQuestions =
    "\x1b[H\x1b[48:2::1:2:3m\x1bP$qm\x1b\\\x1b[0m\x1b[c";

}  // namespace quorvel::escape
