#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheet/notebook_file.h"

namespace quorvel {

// The notebook's file on a POSIX system: opened for appending (created when
// missing, never emptied) and only when it is a regular file; read only for
// its last byte, where it may be read at all. Each record
// goes out in one write(), so that a signal that ends the run after a pass
// finds that pass's row in the file already.
class PosixNotebookFile final : public NotebookFile {
 public:
  explicit PosixNotebookFile(const std::string& path);
  ~PosixNotebookFile() override;
  PosixNotebookFile(const PosixNotebookFile&) = delete;
  PosixNotebookFile& operator=(const PosixNotebookFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // Why it could not be opened, or why a write failed: the system's words.
  const std::optional<std::string>& failure() const { return failure_; }

  FileEnd end() const override;
  void append(std::string_view bytes) override;

 private:
  // Opens the file; the reason it cannot be had, or nothing.
  std::optional<std::string> open(const std::string& path);

  int fd_ = -1;
  std::optional<std::string> failure_;
};

}  // namespace quorvel
