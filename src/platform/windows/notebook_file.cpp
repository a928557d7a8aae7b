#include "platform/windows/notebook_file.h"

#include <utility>

#include "platform/windows/system_message.h"

namespace quorvel::windows {

WindowsNotebookFile::WindowsNotebookFile(const std::string& path) : failure_(open(path)) {
  if (failure_ && isOpen()) CloseHandle(std::exchange(file_, INVALID_HANDLE_VALUE));
}

std::optional<std::string> WindowsNotebookFile::open(const std::string& path) {
  // Appending only: every write lands at the end, whatever else writes
  // there. Read only for its last byte, where it may be read at all.
  for (const DWORD reading : {DWORD{FILE_READ_DATA}, DWORD{0}}) {
    file_ = CreateFileA(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | reading,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (isOpen() || GetLastError() != ERROR_ACCESS_DENIED) break;
  }
  if (!isOpen()) return systemMessage(GetLastError());
  LARGE_INTEGER size{};
  if (GetFileType(file_) != FILE_TYPE_DISK) return std::string(notRegularFile);
  if (!GetFileSizeEx(file_, &size)) return systemMessage(GetLastError());
  return std::nullopt;
}

// A last byte that cannot be read is taken for a line end, as a file once
// written by this program has.
FileEnd WindowsNotebookFile::end() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file_, &size)) return FileEnd::lineEnded;
  if (size.QuadPart == 0) return FileEnd::empty;
  OVERLAPPED at{};
  const auto lastAt = static_cast<ULONGLONG>(size.QuadPart - 1);
  at.Offset = static_cast<DWORD>(lastAt & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(lastAt >> 32);
  char last = '\n';
  DWORD read = 0;
  if (!ReadFile(file_, &last, 1, &read, &at) || read != 1) return FileEnd::lineEnded;
  return last == '\n' ? FileEnd::lineEnded : FileEnd::midLine;
}

WindowsNotebookFile::~WindowsNotebookFile() {
  if (isOpen()) CloseHandle(file_);
}

void WindowsNotebookFile::append(std::string_view bytes) {
  while (!failure_ && !bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
      failure_ = systemMessage(GetLastError());
      return;
    }
    bytes.remove_prefix(written);
  }
}

}  // namespace quorvel::windows
