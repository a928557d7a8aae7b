#pragma once

#include <cstddef>

#include "console/text.h"

namespace quorvel {

// The longest text the program's text storage holds.
inline constexpr std::size_t entryTextLimit = 32'767;

// The text storage an entry is typed into. It is had once, at start, for the
// longest entry, so that a run never waits on memory while typing.
class EntryText {
 public:
  // Throws std::bad_alloc when the storage cannot be had.
  EntryText();

  void clear();
  // Run-time error 15 when the text would pass the limit, 14 when no storage is left.
  void append(char c);
  void dropLast();
  bool empty() const;
  const Text& text() const;

 private:
  Text text_;
};

}  // namespace quorvel
