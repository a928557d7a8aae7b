#include "table/chart_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quorvel::table {

namespace {

// Not passed on to programs started later; on Windows also written byte for
// byte (its C library's default text mode would write "\r\n" for "\n").
#ifdef _WIN32
constexpr int openFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY | O_NOINHERIT;
#else
constexpr int openFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
#endif

}  // namespace

ChartFile::ChartFile(std::string path) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), openFlags, 0666);
  if (fd_ < 0) fail(errno);
}

ChartFile::~ChartFile() {
  if (fd_ >= 0) ::close(fd_);
}

void ChartFile::writeAndClose(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fail(written < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(std::exchange(fd_, -1)) != 0) fail(errno);
}

void ChartFile::fail(int error) const {
  throw WriteError("\"" + path_ + "\": " + std::strerror(error));
}

}  // namespace quorvel::table
