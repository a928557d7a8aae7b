#include "platform/terminal/chart_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace quorvel {

namespace {

// Not passed on to programs started later.
constexpr int writeFlags = O_WRONLY | O_CLOEXEC;

// How the path stands: -1 when nothing is there, else its type and mode bits.
// A symbolic link is looked at itself, not followed.
int pathMode(const std::string& path) {
  struct stat found {};
  if (::lstat(path.c_str(), &found) != 0) return -1;
  return static_cast<int>(found.st_mode);
}

// Beside the chart, so that the rename stays on its file system; another
// attempt only where a run with the same process number left one behind.
std::string temporaryBeside(const std::string& path, int attempt) {
  return path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

}  // namespace

PosixChartFile::PosixChartFile(std::string path) : path_(std::move(path)) {
  const int mode = pathMode(path_);
  if (mode == -1 || S_ISREG(mode)) openBeside(mode);
  if (fd_ >= 0) return;
  fd_ = ::open(path_.c_str(), writeFlags | O_CREAT | O_TRUNC, 0666);
  if (fd_ < 0) fail(errno);
}

PosixChartFile::~PosixChartFile() {
  if (fd_ >= 0) ::close(fd_);
  removeTemporary();
}

void PosixChartFile::writeAndClose(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fail(written < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(std::exchange(fd_, -1)) != 0) fail(errno);
  putInPlace();
}

// A file the run could not have written in place is refused as before (a
// rename would replace it all the same); a replaced chart keeps its mode. An
// existing chart in a folder that takes no new file is written in place
// (fd_ stays closed), as the only way left.
void PosixChartFile::openBeside(int existingMode) {
  const bool exists = existingMode != -1;
  if (exists && ::access(path_.c_str(), W_OK) != 0) fail(errno);
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporaryPath_ = temporaryBeside(path_, attempt);
    fd_ = ::open(temporaryPath_.c_str(), writeFlags | O_CREAT | O_EXCL, 0666);
    if (fd_ >= 0 || errno == EEXIST) continue;
    temporaryPath_.clear();
    if (exists && (errno == EACCES || errno == EPERM)) return;
    fail(errno);
  }
  if (exists) ::fchmod(fd_, static_cast<mode_t>(existingMode) & 07777);
}

void PosixChartFile::putInPlace() {
  if (temporaryPath_.empty()) return;
  if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) fail(errno);
  temporaryPath_.clear();
}

void PosixChartFile::removeTemporary() {
  if (!temporaryPath_.empty()) ::unlink(std::exchange(temporaryPath_, {}).c_str());
}

// The message names the chart's own path, never the temporary one.
void PosixChartFile::fail(int error) {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  removeTemporary();
  throw table::WriteError("\"" + path_ + "\": " + std::strerror(error));
}

}  // namespace quorvel
