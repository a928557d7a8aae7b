#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace quorvel::ptytest {

struct WindowSize {
  int rows = 25;
  int columns = 80;
  friend bool operator==(WindowSize, WindowSize) = default;
};

// A cell colour as the terminal holds it: the terminal's default, an index of
// its palette, or an exact 24-bit colour.
struct CellColour {
  enum class Kind { standard, indexed, rgb } kind = Kind::standard;
  int index = 0;
  int red = 0, green = 0, blue = 0;

  static CellColour indexed(int index) { return {Kind::indexed, index, 0, 0, 0}; }
  static CellColour rgb(int red, int green, int blue) { return {Kind::rgb, 0, red, green, blue}; }
  friend bool operator==(const CellColour&, const CellColour&) = default;
};
std::ostream& operator<<(std::ostream& out, const CellColour& colour);

struct TerminalCell {
  char32_t character = U' ';  // an erased cell reads as a blank
  CellColour foreground;
  CellColour background;
  bool blink = false;
};

struct CursorAt {
  int row = 1;
  int column = 1;
  friend bool operator==(CursorAt, CursorAt) = default;
};

// A terminal emulated by libvterm: the bytes a terminal would receive go in,
// its cells, cursor and bells can be read. Rows and columns count from 1.
class EmulatedTerminal {
 public:
  explicit EmulatedTerminal(WindowSize size);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  // Whole characters only: the emulator garbles one split between two writes.
  void write(std::string_view bytes);
  void resize(WindowSize size);

  TerminalCell cell(int row, int column) const;
  // The characters of a row from `column` on, `length` of them, as UTF-8.
  std::string text(int row, int column = 1, int length = -1) const;
  bool cursorVisible() const;
  CursorAt cursor() const;
  // Whether the pen (the colours new text gets) is back at the terminal's default.
  bool penIsDefault() const;
  int bells() const;
  WindowSize size() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// The UTF-8 form of a character.
std::string utf8Of(char32_t character);

}  // namespace quorvel::ptytest
