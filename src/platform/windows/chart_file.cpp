#include "platform/windows/chart_file.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/windows/system_message.h"

namespace quorvel::windows {

namespace {

HANDLE openForWriting(const std::string& path, DWORD disposition, DWORD sharing) {
  return CreateFileA(path.c_str(), GENERIC_WRITE, sharing, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

constexpr DWORD shareWithAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

}  // namespace

// What is there is opened for writing first, unchanged: a file the run could
// not have written in place (a folder, a read-only file) is refused, as a
// move would replace it all the same. An existing chart in a folder that
// takes no new file is written in place, as the only way left.
WindowsChartFile::WindowsChartFile(std::string path) : path_(std::move(path)) {
  const HANDLE existing = openForWriting(path_, OPEN_EXISTING, shareWithAll);
  if (existing == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) fail(error);
    openBeside(false);
    return;
  }
  if (GetFileType(existing) != FILE_TYPE_DISK) {
    file_ = existing;
    return;
  }
  CloseHandle(existing);
  if (openBeside(true)) return;
  const HANDLE inPlace = openForWriting(path_, TRUNCATE_EXISTING, FILE_SHARE_READ);
  if (inPlace == INVALID_HANDLE_VALUE) fail(GetLastError());
  file_ = inPlace;
}

WindowsChartFile::~WindowsChartFile() {
  closeFile();
  removeTemporary();
}

void WindowsChartFile::closeFile() {
  if (file_ != nullptr) CloseHandle(std::exchange(file_, nullptr));
}

void WindowsChartFile::writeAndClose(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
    if (!WriteFile(file_, bytes.data(), size, &written, nullptr)) fail(GetLastError());
    if (written == 0) fail(ERROR_DISK_FULL);
    bytes.remove_prefix(written);
  }
  if (!CloseHandle(std::exchange(file_, nullptr))) fail(GetLastError());
  if (temporaryPath_.empty()) return;
  if (!MoveFileExA(temporaryPath_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING))
    fail(GetLastError());
  temporaryPath_.clear();
}

// Beside the chart, so that the move stays on its disk; another attempt only
// where a run with the same process number left one behind. False where the
// folder takes no new file but the chart exists.
bool WindowsChartFile::openBeside(bool exists) {
  for (int attempt = 0;; ++attempt) {
    temporaryPath_ = path_ + "." + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(attempt) + ".tmp";
    const HANDLE temporary = openForWriting(temporaryPath_, CREATE_NEW, 0);
    if (temporary != INVALID_HANDLE_VALUE) {
      file_ = temporary;
      return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS) continue;
    temporaryPath_.clear();
    if (exists && error == ERROR_ACCESS_DENIED) return false;
    fail(error);
  }
}

void WindowsChartFile::removeTemporary() {
  if (!temporaryPath_.empty()) DeleteFileA(std::exchange(temporaryPath_, {}).c_str());
}

// The message names the chart's own path, never the temporary one.
void WindowsChartFile::fail(unsigned long error) {
  closeFile();
  removeTemporary();
  throw table::WriteError("\"" + path_ + "\": " + systemMessage(error));
}

}  // namespace quorvel::windows
