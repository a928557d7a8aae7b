#include "screen/standard_descriptors.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif
#include <initializer_list>

namespace quorvel {

#ifdef _WIN32
// A descriptor without a handle behind it is put on the null device too.
void openClosedStandardDescriptors() {
  for (const int fd : {0, 1, 2}) {
    if (::_get_osfhandle(fd) != -1) continue;
    const int opened = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::_dup2(opened, fd);
      ::_close(opened);
    }
  }
}

void useBinaryStandardOutput() {
  std::fflush(stdout);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}
#else
void openClosedStandardDescriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // The ones below are open by now, so the descriptor open() takes is fd.
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF)
      ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  }
}

void useBinaryStandardOutput() {}
#endif

}  // namespace quorvel
