#pragma once

#include <string>
#include <string_view>

#include "table/chart_file.h"

namespace quorvel {

// A chart's file on a POSIX system, opened at once, so that a file that
// cannot be written is refused before anything is printed. A regular file
// (or a new one) is written whole beside its place and renamed into it only
// once complete: a failed write leaves the old chart as it was and no part
// of the new one. Anything else (a FIFO, a device, a symbolic link such as
// /dev/stdout) is written directly; a FIFO waits for its reader here, as it
// would for any program.
class PosixChartFile {
 public:
  explicit PosixChartFile(std::string path);
  ~PosixChartFile();
  PosixChartFile(const PosixChartFile&) = delete;
  PosixChartFile& operator=(const PosixChartFile&) = delete;

  // Writes the whole chart and closes the file (where a full disk may show
  // only then), or throws table::WriteError.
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

}  // namespace quorvel
