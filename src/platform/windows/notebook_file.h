#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "sheet/notebook_file.h"

namespace quorvel::windows {

// The notebook's file on Windows: opened for appending only (created when
// missing, never emptied), and only a file on a disk, not NUL, a console
// or a pipe. Each record goes out in one WriteFile at the file's end, so
// that a closed console window after a pass finds that pass's row there.
class WindowsNotebookFile final : public NotebookFile {
 public:
  explicit WindowsNotebookFile(const std::string& path);
  ~WindowsNotebookFile() override;
  WindowsNotebookFile(const WindowsNotebookFile&) = delete;
  WindowsNotebookFile& operator=(const WindowsNotebookFile&) = delete;

  bool isOpen() const { return file_ != INVALID_HANDLE_VALUE; }
  // Why it could not be opened, or why a write failed: the system's words.
  const std::optional<std::string>& failure() const { return failure_; }

  FileEnd end() const override;
  void append(std::string_view bytes) override;

 private:
  // Opens the file; the reason it cannot be had, or nothing.
  std::optional<std::string> open(const std::string& path);

  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::optional<std::string> failure_;
};

}  // namespace quorvel::windows
