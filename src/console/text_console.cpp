#include "console/text_console.h"

#include <algorithm>
#include <cstddef>

#include "console/character_codes.h"
#include "console/end_requested.h"
#include "errors/run_time_error.h"

namespace quorvel {
namespace {

constexpr int tabStopWidth = 8;

// The column that tabTo(n) moves to: n itself on the screen, counted round the
// row up to 256, column 1 for anything else.
int tabTarget(int n) {
  if (n >= 1 && n <= 256) return (n - 1) % screenColumns + 1;
  return 1;
}

// The fit rule: a text that would run past column 80 starts on a new line.
bool fitsOnRow(CursorPosition cursor, std::size_t length) {
  return static_cast<std::size_t>(cursor.column - 1) + length <= screenColumns;
}

}  // namespace

TextConsole::TextConsole(ConsolePorts ports, std::chrono::nanoseconds toneLength)
    : display_(ports.display), keyboard_(ports.keyboard), tones_(ports.speaker, toneLength) {}

void TextConsole::clearScreen() {
  screen_.clear();
}

// The foreground takes effect before the background is checked: a bad
// background ends the run with the new foreground (and blink) already in the
// attribute. The failure report sets colours of its own, so nothing shows it
// today, but checking both first would change what the console holds.
void TextConsole::setColor(int foreground, int background) {
  if (foreground < 0 || foreground > 31)
    throw RunTimeError(ErrorNumber::argumentOutOfRange, Place::setColor);
  const int blink = foreground > 15 ? 0x80 : 0;
  const int withForeground = (screen_.attribute() & 0x70) | blink | (foreground & 0x0F);
  screen_.setAttribute(static_cast<std::uint8_t>(withForeground));
  if (background < 0 || background > 15)
    throw RunTimeError(ErrorNumber::argumentOutOfRange, Place::setColor);
  screen_.setAttribute(static_cast<std::uint8_t>((withForeground & 0x8F) | (background % 8) << 4));
}

void TextConsole::locate(int row, int column) {
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns)
    throw RunTimeError(ErrorNumber::argumentOutOfRange, Place::locate);
  screen_.moveTo({row, column});
}

void TextConsole::printText(const Text& text) {
  if (keyboard_.breakPending()) endOnBreak();
  printTextPastBreak(text);
}

void TextConsole::printTextPastBreak(const Text& text) {
  writeText(text);
}

void TextConsole::tabTo(int n) {
  const int target = tabTarget(n);
  if (screen_.cursor().column > target) screen_.newLine();
  screen_.writeBlanks(target - screen_.cursor().column);
}

void TextConsole::newLine() {
  screen_.newLine();
}

void TextConsole::beep() {
  requestTone();
}

// Looking for a key is where a key-wait loop starts waiting: the picture is
// complete before a key is taken, and before a resize or resume found by the
// keyboard redraws it. The tones due by now start here too.
Text TextConsole::inkey() {
  bringDisplayUpToDate();
  tones_.startDue();
  std::optional<Text> key = takeWaitingKey();
  if (!key) return {};
  if (keyboard_.breakPending()) endOnBreak();
  return *key;
}

void TextConsole::close(LastPicture picture) {
  if (closed_) return;
  closed_ = true;
  bringDisplayUpToDate();
  tones_.drain();
  display_.restore(screen_.cursor(), picture);
}

// The wait ends when the next queued tone is due, which then starts on time.
void TextConsole::awaitKey() {
  bringDisplayUpToDate();
  keyboard_.awaitKey(tones_.nextStart());
  tones_.startDue();
}

Text TextConsole::nextKey() {
  for (;;) {
    Text key = inkey();
    if (!key.empty()) return key;
    awaitKey();
  }
}

const CellGrid& TextConsole::cells() const {
  return screen_.cells();
}
CursorPosition TextConsole::cursor() const {
  return screen_.cursor();
}
std::uint8_t TextConsole::attribute() const {
  return screen_.attribute();
}

void TextConsole::endOnBreak() {
  keyboard_.clearBreak();
  typedAhead_.clear();
  keyboard_.discardKeys();
  throw EndRequested{EndRequested::Cause::breakRequest};
}

void TextConsole::writeText(const Text& text) {
  if (!fitsOnRow(screen_.cursor(), text.size())) screen_.newLine();
  for (char c : text) writeCode(codeOf(c));
}

void TextConsole::writeCode(int code) {
  switch (code) {
    case controlCode::bell:
      requestTone();
      break;
    case controlCode::tab:
      screen_.writeBlanks(tabStopWidth - (screen_.cursor().column - 1) % tabStopWidth);
      break;
    case controlCode::lineFeed:
    case controlCode::carriageReturn:
      screen_.newLine();
      break;
    case controlCode::home:
      screen_.moveTo({1, 1});
      break;
    case controlCode::formFeed:
      screen_.clear();
      break;
    case controlCode::cursorRight:
      screen_.step(0, 1);
      break;
    case controlCode::cursorLeft:
      screen_.step(0, -1);
      break;
    case controlCode::cursorUp:
      screen_.step(-1, 0);
      break;
    case controlCode::cursorDown:
      screen_.step(1, 0);
      break;
    default:
      screen_.writeGlyph(code);
      break;
  }
}

void TextConsole::bringDisplayUpToDate() {
  if (screen_.changed().none()) return;
  display_.present(screen_.cells(), screen_.changed(), {screen_.cursor(), screen_.attribute()});
  screen_.forgetChanges();
}

// A request may wait for a place in the queue, and the bell is heard only
// after what was drawn before it is seen.
void TextConsole::requestTone() {
  bringDisplayUpToDate();
  if (tones_.request()) holdKeysTypedAhead();
}

// The keys that came while the program waited for a tone: the first to fill
// the type-ahead wait, in order, and the rest are dropped without a tone.
// Held keys (a key's auto-repeat, a paste of refused bytes) would otherwise
// each ask for a tone and wait for it, and keep the program for as long again
// as they were held; so the delay after any burst stays within the queued
// tones and the type-ahead. Keys typed while the program reads keys are not
// bounded: an entry typed or pasted at its prompt arrives whole.
void TextConsole::holdKeysTypedAhead() {
  for (std::size_t dropped = 0; dropped < typeAheadDroppedAtMost;) {
    std::optional<Text> key = keyboard_.takeKey();
    if (!key && readKeysWaiting()) key = keyboard_.takeKey();
    if (!key) return;
    if (keepsTypedAhead(*key))
      typedAhead_.push_back(std::move(*key));
    else
      ++dropped;
  }
}

// The end the student asks for is kept past the bound, once, so that it
// comes within the tones and the type-ahead however many keys were dropped.
bool TextConsole::keepsTypedAhead(const Text& key) const {
  if (typedAhead_.size() < typeAheadCapacity) return true;
  const Text quit(1, static_cast<char>(keyCode::quit));
  return key == quit &&
         std::find(typedAhead_.begin(), typedAhead_.end(), quit) == typedAhead_.end();
}

// A wait whose deadline has passed reads what the keyboard has been sent
// without blocking (a key may be read only in a wait). An ended input ends
// the run once the keys held are taken, as at any other key.
bool TextConsole::readKeysWaiting() {
  try {
    keyboard_.awaitKey(ConsoleClock::now());
  } catch (const EndRequested& end) {
    if (end.cause != EndRequested::Cause::endOfInput) throw;
    return false;
  }
  return true;
}

std::optional<Text> TextConsole::takeWaitingKey() {
  if (typedAhead_.empty()) return keyboard_.takeKey();
  Text key = std::move(typedAhead_.front());
  typedAhead_.pop_front();
  return key;
}

}  // namespace quorvel
