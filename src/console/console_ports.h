#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/text.h"

namespace quorvel {

// The console's clock: tones are scheduled against it, and a key wait ends by
// it when a tone is due.
using ConsoleClock = std::chrono::steady_clock;

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
inline constexpr int screenCells = screenRows * screenColumns;

// Attribute: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
struct Cell {
  std::uint8_t code = 32;
  std::uint8_t attribute = 0x07;
  friend bool operator==(Cell, Cell) = default;
};

// Row-major, index (row - 1) * 80 + (column - 1).
using CellGrid = std::array<Cell, screenCells>;

constexpr std::size_t cellIndex(int row, int column) {
  return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
}

// The columns from `first` to `last` of a row; empty when first > last.
struct ColumnSpan {
  int first = screenColumns + 1;
  int last = 0;
  bool empty() const { return first > last; }
};

// A mark for each cell, indexed as the grid is, and for each row the span
// that holds its marks, so that a reader walks only those: a key's echo marks
// a cell or two of 2,000. A span may be wider than its marks (an unmarked
// cell keeps its row's span), never narrower.
class CellMask {
 public:
  bool operator[](std::size_t index) const { return marks_[index]; }
  void set(std::size_t index) {
    marks_.set(index);
    widen(static_cast<int>(index) / screenColumns, static_cast<int>(index) % screenColumns + 1);
  }
  void set() { setRows(1, screenRows); }
  // Every cell of rows `first` to `last`.
  void setRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
      for (std::size_t i = cellIndex(row, 1); i < cellIndex(row + 1, 1); ++i) marks_.set(i);
      spans_[static_cast<std::size_t>(row - 1)] = {1, screenColumns};
    }
  }
  void reset(std::size_t index) { marks_.reset(index); }
  void reset() {
    marks_.reset();
    spans_.fill({});
  }
  bool any() const { return marks_.any(); }
  bool none() const { return marks_.none(); }
  bool all() const { return marks_.all(); }
  std::size_t count() const { return marks_.count(); }
  ColumnSpan span(int row) const { return spans_[static_cast<std::size_t>(row - 1)]; }

  CellMask& operator|=(const CellMask& other) {
    marks_ |= other.marks_;
    for (std::size_t row = 0; row < spans_.size(); ++row)
      if (!other.spans_[row].empty()) {
        widen(static_cast<int>(row), other.spans_[row].first);
        widen(static_cast<int>(row), other.spans_[row].last);
      }
    return *this;
  }
  friend CellMask operator&(CellMask a, const CellMask& b) {
    a.marks_ &= b.marks_;
    return a;
  }
  friend bool operator==(const CellMask& a, const CellMask& b) { return a.marks_ == b.marks_; }

 private:
  void widen(int rowFromZero, int column) {
    ColumnSpan& span = spans_[static_cast<std::size_t>(rowFromZero)];
    if (column < span.first) span.first = column;
    if (column > span.last) span.last = column;
  }

  std::bitset<screenCells> marks_;
  std::array<ColumnSpan, screenRows> spans_{};
};

struct CursorPosition {
  int row = 1;
  int column = 1;
  friend bool operator==(CursorPosition, CursorPosition) = default;
};

// What the last picture of a run is worth: the quit path has cleared it (there
// is nothing left to read); the other ends keep it (the report line or the
// picture the student was looking at).
enum class LastPicture { cleared, kept };

// Where the console writes next, as far as it knows: its cursor and colours.
// A display may leave its own cursor and colours there, where that costs nothing.
struct NextWrite {
  CursorPosition at;
  std::uint8_t attribute = 0x07;
};

// Where the console's cells are shown. The display is brought up to date
// whenever the program waits (for a key, a tone or a pause) or ends: the
// operations between two waits reach it together, in one present, and a
// student never looks at a picture the program is still drawing.
class Display {
 public:
  virtual ~Display() = default;
  // Shows the cells marked in `changed`: every cell written since the last
  // present (the others are as last presented, or were never written and keep
  // what the display had). The display's own cursor stays hidden throughout the run.
  virtual void present(const CellGrid& cells, const CellMask& changed, NextWrite next) = 0;
  // At the end: the display's modes and cursor visibility as found. Where the
  // cursor is left (the console's `cursor`, or elsewhere) and what becomes of
  // the picture is the platform's matter.
  virtual void restore(CursorPosition cursor, LastPicture picture) = 0;
};

// Where key presses come from. Ctrl+Break never enters the key queue.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key press as its key text, or nothing; never blocks. A key that
  // came in since the last awaitKey may wait for the next one to be read.
  virtual std::optional<Text> takeKey() = 0;
  // Blocks until a key may be waiting, something else woke the wait, or the
  // deadline has come (a queued tone is due), so that key waits use no
  // processor time. Throws EndRequested when the input has ended and no key is left.
  virtual void awaitKey(std::optional<ConsoleClock::time_point> deadline) = 0;
  virtual bool breakPending() const = 0;
  virtual void clearBreak() = 0;
  virtual void discardKeys() = 0;
};

// Sounds the tones and keeps their time. The console has no thread of its own:
// it rings each tone as it starts, and every wait for a tone is the speaker's
// (a blocking sleep on a terminal, an awaited timer on a page).
class Speaker {
 public:
  virtual ~Speaker() = default;
  // A tone starts now.
  virtual void ring() = 0;
  // The time the tones are scheduled by (a test may keep a clock of its own).
  virtual ConsoleClock::time_point now() const { return ConsoleClock::now(); }
  // Returns once now() has reached `time` (at once if it has), using no
  // processor time meanwhile.
  virtual void sleepUntil(ConsoleClock::time_point time) = 0;
};

// The one seam between the program and a platform: every platform's session
// hands the program its three ports in this, for one run.
struct ConsolePorts {
  Display& display;
  Keyboard& keyboard;
  Speaker& speaker;
};

}  // namespace quorvel
