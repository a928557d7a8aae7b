#include "platform/terminal/notebook_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quorvel {

namespace {

// Not blocking: opening a FIFO that nobody reads would wait for a reader.
// Not the controlling terminal, not passed on to programs started later.
constexpr int openFlags = O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool isRegularFile(const struct stat& status) {
  return S_ISREG(status.st_mode);
}

}  // namespace

PosixNotebookFile::PosixNotebookFile(const std::string& path) : failure_(open(path)) {
  if (failure_ && fd_ >= 0) ::close(std::exchange(fd_, -1));
}

std::optional<std::string> PosixNotebookFile::open(const std::string& path) {
  // A FIFO or a device is refused by what it is, before opening it could
  // wait or act; a folder is left to open(), which says what it is.
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !isRegularFile(status) && !S_ISDIR(status.st_mode))
    return std::string(notRegularFile);
  fd_ = ::open(path.c_str(), O_RDWR | openFlags, 0666);
  // A file that may be written but not read is appended to all the same.
  if (fd_ < 0 && errno == EACCES) fd_ = ::open(path.c_str(), O_WRONLY | openFlags, 0666);
  if (fd_ < 0) return std::strerror(errno);
  // What was opened, which may have changed since the look before.
  if (::fstat(fd_, &status) != 0) return std::strerror(errno);
  if (!isRegularFile(status)) return std::string(notRegularFile);
  return std::nullopt;
}

// A last byte that cannot be read (a file opened for writing alone) is
// taken for a line end, as a file once written by this program has.
FileEnd PosixNotebookFile::end() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return FileEnd::lineEnded;
  if (status.st_size == 0) return FileEnd::empty;
  char last = '\n';
  if (::pread(fd_, &last, 1, status.st_size - 1) != 1) return FileEnd::lineEnded;
  return last == '\n' ? FileEnd::lineEnded : FileEnd::midLine;
}

PosixNotebookFile::~PosixNotebookFile() {
  if (fd_ >= 0) ::close(fd_);
}

void PosixNotebookFile::append(std::string_view bytes) {
  while (!failure_ && !bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failure_ = std::strerror(written < 0 ? errno : ENOSPC);
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace quorvel
