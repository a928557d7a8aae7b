#pragma once

#include <string_view>

namespace quorvel {

// Where the student's notebook goes: a file that each platform opens for
// appending before the run, writes each record into as it comes and never
// reads back.
class NotebookFile {
 public:
  virtual ~NotebookFile() = default;
  // Whether the file held nothing when it was opened: the header goes first.
  virtual bool startedEmpty() const = 0;
  // Writes the bytes at the file's end at once. A write that fails is kept
  // for the end of the run to report; nothing more is written after it.
  virtual void append(std::string_view bytes) = 0;
};

// The reason given for a path that names something other than a regular
// file (a FIFO, a device), which the system would write to happily.
inline constexpr std::string_view notRegularFile = "not a regular file";

}  // namespace quorvel
