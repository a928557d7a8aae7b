#include "platform/windows/notebook_file.h"

#include <utility>

#include "platform/windows/system_message.h"

namespace quorvel::windows {

WindowsNotebookFile::WindowsNotebookFile(const std::string& path) : failure_(open(path)) {
  if (failure_ && isOpen()) CloseHandle(std::exchange(file_, INVALID_HANDLE_VALUE));
}

std::optional<std::string> WindowsNotebookFile::open(const std::string& path) {
  // Appending only: every write lands at the end, whatever else writes there.
  file_ = CreateFileA(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!isOpen()) return systemMessage(GetLastError());
  LARGE_INTEGER size{};
  if (GetFileType(file_) != FILE_TYPE_DISK) return std::string(notRegularFile);
  if (!GetFileSizeEx(file_, &size)) return systemMessage(GetLastError());
  startedEmpty_ = size.QuadPart == 0;
  return std::nullopt;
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
