#include "platform/terminal/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace quorvel {

bool openClosedStandardDescriptors() {
  bool outputClosed = false;
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // The ones below are open by now, so the descriptor open() takes is fd.
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
      if (fd == STDOUT_FILENO) outputClosed = true;
    }
  }
  return outputClosed;
}

}  // namespace quorvel
