#pragma once

#include <string_view>

namespace quorvel {

// How a notebook's file ends, just before a run's first record goes in.
enum class FileEnd {
  empty,      // the header goes first
  lineEnded,  // after a record, or unknown
  midLine,    // its last line has no end (a disk that was full, an editor's
              // save): the next record starts on a line of its own
};

// Where the student's notebook goes: a file that each platform opens for
// appending before the run, writes each record into as it comes and never
// reads back but for how it ends.
class NotebookFile {
 public:
  virtual ~NotebookFile() = default;
  // How the file ends now: looked at when the first record is written, not
  // when the file is opened, so that of two runs started on one new file
  // only the first to write heads it.
  virtual FileEnd end() const = 0;
  // Writes the bytes at the file's end at once. A write that fails is kept
  // for the end of the run to report; nothing more is written after it.
  virtual void append(std::string_view bytes) = 0;
};

// The reason given for a path that names something other than a regular
// file (a FIFO, a device), which the system would write to happily.
inline constexpr std::string_view notRegularFile = "not a regular file";

}  // namespace quorvel
