#include "platform/windows/windows_display.h"

#include "console/size_notice.h"
#include "platform/ansi/escape_sequences.h"
#include "platform/ansi/sequence_scanner.h"
#include "platform/windows/console_takeover.h"

namespace quorvel::windows {

namespace {

std::wstring utf16Of(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

bool stopsInsideSequence(std::string_view sent) {
  SequenceScanner scanner;
  scanner.feed(sent);
  return scanner.inside();
}

// The first `sent` units of `wide` as the scanner needs them: a sequence is
// ASCII, one unit a byte, and any other unit is text.
std::string asciiOf(const std::wstring& wide, DWORD sent) {
  std::string narrow;
  for (const wchar_t unit : wide.substr(0, sent))
    narrow += unit < 0x80 ? static_cast<char>(unit) : 'x';
  return narrow;
}

}  // namespace

// The escape paths draw in 24-bit colours, the exact PC palette; erases are
// not used (whether they take the background set differs between consoles).
WindowsDisplay::WindowsDisplay(HANDLE output, OutputPath path)
    : output_(output),
      path_(path),
      writer_(ColourMode::trueColour, GlyphSet::utf8),
      window_(windowNow()) {
  writer_.setWindowIsPicture(window_.rows == screenRows && window_.columns == screenColumns);
}

// The first picture is drawn on a window erased to the console's own
// colours, as a repaint is: nothing from before the run stays beside or
// below it.
void WindowsDisplay::present(const CellGrid& cells, const CellMask& changed, NextWrite next) {
  const bool firstPicture = known_.none();
  for (int i = 0; i < screenCells; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (changed[index]) shown_[index] = cells[index];
  }
  known_ |= changed;
  // The escape encoding's front buffer follows the cells even while unseen.
  const std::string frame =
      path_ == OutputPath::classic ? "" : writer_.update(cells, changed, next);
  if (!fits()) {
    if (!noticeShown_) showNotice();
  } else if (firstPicture && known_.any()) {
    repaint();
  } else if (path_ == OutputPath::classic) {
    writeCells(changed);
  } else {
    send(frame);
  }
}

void WindowsDisplay::restore(CursorPosition, LastPicture picture) {
  if (restored_) return;
  restored_ = true;
  const bool cleared = picture == LastPicture::cleared;
  if (path_ != OutputPath::classic) {
    writer_.forgetTerminalState();
    send(std::string(escape::resetColours) +
         (cleared ? std::string(escape::eraseWindow) + escape::cursorTo(1, 1)
                  : escape::cursorTo(screenRows, 1)));
    takeover::giveBack();
    return;
  }
  if (cleared) eraseWindow();
  takeover::giveBack();
  COORD at = window_.origin;
  if (!cleared) at.Y = static_cast<SHORT>(at.Y + screenRows - 1);
  SetConsoleCursorPosition(output_, at);
}

void WindowsDisplay::resized() {
  if (restored_) return;
  window_ = windowNow();
  writer_.setWindowIsPicture(window_.rows == screenRows && window_.columns == screenColumns);
  if (fits())
    repaint();
  else
    showNotice();
}

WindowsDisplay::Window WindowsDisplay::windowNow() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info)) return {{0, 0}, screenRows, screenColumns};
  return {{info.srWindow.Left, info.srWindow.Top},
          info.srWindow.Bottom - info.srWindow.Top + 1,
          info.srWindow.Right - info.srWindow.Left + 1};
}

// The notice stands alone in the window, in the console's own colours.
void WindowsDisplay::showNotice() {
  noticeShown_ = true;
  const std::vector<std::string> lines = sizeNoticeLines(window_.rows, window_.columns);
  if (path_ != OutputPath::classic) {
    writer_.forgetTerminalState();
    std::string out = std::string(escape::resetColours) + std::string(escape::eraseWindow);
    for (std::size_t i = 0; i < lines.size(); ++i)
      out += escape::cursorTo(static_cast<int>(i) + 1, 1) + lines[i];
    send(out);
    return;
  }
  eraseWindow();
  DWORD done = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const COORD at{window_.origin.X, static_cast<SHORT>(window_.origin.Y + static_cast<SHORT>(i))};
    WriteConsoleOutputCharacterA(output_, lines[i].data(), static_cast<DWORD>(lines[i].size()), at,
                                 &done);
  }
}

// After the notice or a resize: every known cell again, from scratch.
void WindowsDisplay::repaint() {
  noticeShown_ = false;
  if (path_ != OutputPath::classic) {
    send(writer_.repaint());
    return;
  }
  eraseWindow();
  writeCells(known_);
}

// Every cell of the window a blank in the console's own colours, row by row
// (the buffer may be wider than the window).
void WindowsDisplay::eraseWindow() {
  DWORD done = 0;
  for (int row = 0; row < window_.rows; ++row) {
    const COORD at{window_.origin.X, static_cast<SHORT>(window_.origin.Y + row)};
    const auto cells = static_cast<DWORD>(window_.columns);
    FillConsoleOutputCharacterW(output_, L' ', cells, at, &done);
    FillConsoleOutputAttribute(output_, takeover::attributesFound(), cells, at, &done);
  }
}

// The rectangle that holds the cells, in one call; the cells inside it that
// were not asked for are written as they stand, and those never presented
// as the console has them (read first, which only an early picture needs).
void WindowsDisplay::writeCells(const CellMask& cells) {
  const std::optional<CellRectangle> box = changedRectangle(cells & known_);
  if (!box) return;
  const COORD size{static_cast<SHORT>(box->columns()), static_cast<SHORT>(box->rows())};
  SMALL_RECT region{static_cast<SHORT>(window_.origin.X + box->left),
                    static_cast<SHORT>(window_.origin.Y + box->top),
                    static_cast<SHORT>(window_.origin.X + box->right),
                    static_cast<SHORT>(window_.origin.Y + box->bottom)};
  std::vector<CHAR_INFO> buffer(static_cast<std::size_t>(box->rows() * box->columns()));
  if (!known_.all()) {
    SMALL_RECT read = region;
    ReadConsoleOutputW(output_, buffer.data(), size, {0, 0}, &read);
  }
  for (int row = box->top; row <= box->bottom; ++row) {
    for (int column = box->left; column <= box->right; ++column) {
      const auto index = static_cast<std::size_t>(row * screenColumns + column);
      if (!known_[index]) continue;
      CHAR_INFO& out =
          buffer[static_cast<std::size_t>((row - box->top) * box->columns() + column - box->left)];
      out.Char.UnicodeChar = static_cast<WCHAR>(consoleCharacter(shown_[index].code));
      out.Attributes = consoleAttribute(shown_[index].attribute);
    }
  }
  WriteConsoleOutputW(output_, buffer.data(), size, {0, 0}, &region);
}

// The escape paths: UTF-16 to a console, the UTF-8 bytes themselves to a file.
void WindowsDisplay::send(const std::string& bytes) {
  if (bytes.empty()) return;
  DWORD done = 0;
  if (path_ == OutputPath::file) {
    if (!WriteFile(output_, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr))
      writer_.writeCutShort(stopsInsideSequence(std::string_view(bytes).substr(0, done)));
    return;
  }
  const std::wstring wide = utf16Of(bytes);
  if (!WriteConsoleW(output_, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr))
    writer_.writeCutShort(stopsInsideSequence(asciiOf(wide, done)));
}

}  // namespace quorvel::windows
