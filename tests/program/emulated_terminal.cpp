/*
 * Feeds bytes into a libvterm instance and answers questions about what that terminal now shows.
 * Cells are read from the screen layer on demand, and cursor position and pen from the state layer
 * beneath it. Cursor visibility and bells instead arrive through callbacks while bytes are
 * written, and are stored in the parts until asked for. Callers count rows and columns from 1,
 * libvterm from 0, so positions are shifted on the way in and out.
 */
#include "emulated_terminal.h"

#include <vterm.h>

#include <algorithm>
#include <ostream>

namespace quorvel::ptytest {

namespace {

CellColour colourOf(const VTermColor& colour, bool isDefault) {
  // Tested first because a default colour still carries an index or RGB value underneath, which
  // would otherwise be reported as an explicit colour.
  if (isDefault) return {};
  if (VTERM_COLOR_IS_INDEXED(&colour)) return CellColour::indexed(colour.indexed.idx);
  return CellColour::rgb(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const CellColour& colour) {
  switch (colour.kind) {
    case CellColour::Kind::standard:
      return out << "default";
    case CellColour::Kind::indexed:
      return out << "index " << colour.index;
    case CellColour::Kind::rgb:
      break;
  }
  return out << "rgb(" << colour.red << "," << colour.green << "," << colour.blue << ")";
}

// The lead byte takes the top bits and each later byte six more: U+00E9 gives 0xC0|0x03 and
// 0x80|0x29, so C3 A9.
std::string utf8Of(char32_t character) {
  std::string out;
  const auto byte = [&out](char32_t bits) { out += static_cast<char>(bits); };
  if (character < 0x80) {
    byte(character);
  } else if (character < 0x800) {
    byte(0xC0 | (character >> 6));
    byte(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    byte(0xE0 | (character >> 12));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  } else {
    byte(0xF0 | (character >> 18));
    byte(0x80 | ((character >> 12) & 0x3F));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  }
  return out;
}

// Cursor visibility and bells come through the screen's callbacks.
struct EmulatedTerminal::Parts {
  explicit Parts(WindowSize window)
      : terminal(vterm_new(window.rows, window.columns)), size(window) {
    vterm_set_utf8(terminal, 1);
    // Answers to queries are not wanted: no one reads replies.
    vterm_output_set_callback(
        terminal, [](const char*, size_t, void*) {}, nullptr);
    screen = vterm_obtain_screen(terminal);
    callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE)
        static_cast<Parts*>(user)->cursorVisible = value->boolean;
      return 1;
    };
    callbacks.bell = [](void* user) {
      ++static_cast<Parts*>(user)->bells;
      return 1;
    };
    // libvterm keeps both pointers, so the callback table is a member that lives as long as the
    // terminal, and this object must not move.
    vterm_screen_set_callbacks(screen, &callbacks, this);
    // Reset after the callbacks are set, so that the cursor visibility it announces reaches them.
    vterm_screen_reset(screen, 1);
  }
  // Frees the screen too, which belongs to the terminal.
  ~Parts() { vterm_free(terminal); }
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;

  VTerm* terminal;
  WindowSize size;
  VTermScreen* screen = nullptr;
  VTermScreenCallbacks callbacks{};
  bool cursorVisible = true;
  int bells = 0;
};

EmulatedTerminal::EmulatedTerminal(WindowSize size) : parts_(std::make_unique<Parts>(size)) {}
EmulatedTerminal::~EmulatedTerminal() = default;

void EmulatedTerminal::write(std::string_view bytes) {
  vterm_input_write(parts_->terminal, bytes.data(), bytes.size());
}

void EmulatedTerminal::resize(WindowSize size) {
  vterm_set_size(parts_->terminal, size.rows, size.columns);
  // Kept in step with libvterm because text() clips rows to this width.
  parts_->size = size;
}

TerminalCell EmulatedTerminal::cell(int row, int column) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(parts_->screen, VTermPos{row - 1, column - 1}, &raw);
  TerminalCell cell;
  // A zero means nothing is drawn there, so the blank stays; combining marks after the first
  // character are not read.
  if (raw.chars[0] != 0) cell.character = raw.chars[0];
  cell.foreground = colourOf(raw.fg, VTERM_COLOR_IS_DEFAULT_FG(&raw.fg));
  cell.background = colourOf(raw.bg, VTERM_COLOR_IS_DEFAULT_BG(&raw.bg));
  cell.blink = raw.attrs.blink != 0;
  return cell;
}

std::string EmulatedTerminal::text(int row, int column, int length) const {
  const int columns = parts_->size.columns;
  // A negative length reads to the row's end. From column 75 with length 10, min(80, 84) stops at
  // 80 and gives six characters.
  const int last = length < 0 ? columns : std::min(columns, column + length - 1);
  std::string out;
  for (int c = column; c <= last; ++c) out += utf8Of(cell(row, c).character);
  return out;
}

bool EmulatedTerminal::cursorVisible() const {
  return parts_->cursorVisible;
}

CursorAt EmulatedTerminal::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(parts_->terminal), &position);
  return {position.row + 1, position.col + 1};
}

// Bold, underline and other attributes do not affect the answer.
bool EmulatedTerminal::penIsDefault() const {
  VTermState* state = vterm_obtain_state(parts_->terminal);
  VTermValue foreground{}, background{}, blink{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
  return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) &&
         VTERM_COLOR_IS_DEFAULT_BG(&background.color) && !blink.boolean;
}

int EmulatedTerminal::bells() const {
  return parts_->bells;
}

WindowSize EmulatedTerminal::size() const {
  return parts_->size;
}

}  // namespace quorvel::ptytest
