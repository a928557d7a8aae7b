#pragma once

#include <string>
#include <string_view>

#include "table/chart_file.h"

namespace quorvel::windows {

// A chart's file on Windows, opened at once, so that a file that cannot be
// written is refused before anything is printed. A file on a disk (or a new
// one) is written whole beside its place and moved over it only once
// complete: a failed write leaves the old chart as it was and no part of the
// new one. Anything else (NUL, a console, a pipe) is written directly. Its
// handle is not passed on to programs started later, and the bytes go out
// as they are.
class WindowsChartFile {
 public:
  explicit WindowsChartFile(std::string path);
  ~WindowsChartFile();
  WindowsChartFile(const WindowsChartFile&) = delete;
  WindowsChartFile& operator=(const WindowsChartFile&) = delete;

  // Writes the whole chart and closes the file, or throws table::WriteError.
  void writeAndClose(std::string_view bytes);

 private:
  bool openBeside(bool exists);
  void removeTemporary();
  [[noreturn]] void fail(unsigned long error);
  void closeFile();

  std::string path_;
  std::string temporaryPath_;  // empty when written directly
  // A HANDLE, null when none is open: <windows.h> stays out of this header,
  // whose macros (TextOut, among others) would reach the table program.
  void* file_ = nullptr;
};

}  // namespace quorvel::windows
