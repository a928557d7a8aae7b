#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel::table {

// A file that could not be opened or written to the end: the message names
// it and says why, as the system does ("Is a directory", "No space left on
// device"). The run fails with status 1, as for a full standard output.
class WriteError : public std::runtime_error {
 public:
  explicit WriteError(const std::string& message) : std::runtime_error(message) {}
};

// The file a chart goes into, opened at once, so that a file that cannot be
// written is refused before anything is printed. A regular file (or a new
// one) is written whole beside its place and renamed into it only once
// complete: a failed write leaves the old chart as it was and no part of the
// new one. Anything else (a FIFO, a device, a symbolic link such as
// /dev/stdout) is written directly; a FIFO waits for its reader here, as it
// would for any program.
class ChartFile {
 public:
  explicit ChartFile(std::string path);
  ~ChartFile();
  ChartFile(const ChartFile&) = delete;
  ChartFile& operator=(const ChartFile&) = delete;

  // Writes the whole chart and closes the file (where a full disk may show
  // only then), or throws WriteError.
  void writeAndClose(std::string_view bytes);

 private:
  void openBeside(int existingMode);
  void putInPlace();
  void removeTemporary();
  [[noreturn]] void fail(int error);

  std::string path_;
  std::string temporaryPath_;  // empty when written directly
  int fd_ = -1;
};

}  // namespace quorvel::table
