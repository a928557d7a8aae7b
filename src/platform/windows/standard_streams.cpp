/*
 * Prepares the C runtime's standard descriptors: closed ones are opened on NUL, and output is
 * switched to binary.
 */
#include "platform/windows/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

namespace quorvel::windows {

bool openClosedStandardDescriptors() {
  bool outputClosed = false;
  for (const int fd : {0, 1, 2}) {
    if (::_get_osfhandle(fd) != -1) continue;
    if (fd == 1) outputClosed = true;
    const int opened = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    // When the new descriptor already has the number fd, closing it would undo the repair.
    if (opened >= 0 && opened != fd) {
      ::_dup2(opened, fd);
      ::_close(opened);
    }
  }
  return outputClosed;
}

void useBinaryStandardOutput() {
  std::fflush(stdout);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

}  // namespace quorvel::windows
