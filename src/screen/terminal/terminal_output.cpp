#include "screen/terminal/terminal_output.h"

#include <sys/select.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {

bool TerminalOutput::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      fd_set writable;
      FD_ZERO(&writable);
      FD_SET(fd_, &writable);
      ::select(fd_ + 1, nullptr, &writable, nullptr, nullptr);
    } else if (written == 0 || errno != EINTR) {
      return false;  // the terminal is gone; there is no one left to show anything to
    }
  }
  return true;
}

}  // namespace quorvel
