// Preloaded into the program by the tests: poll() answers as it does on
// macOS, which does not support terminal devices there and marks each one
// POLLNVAL at once. A program that waits on a terminal with poll() then takes
// its input for ended, or spins; one that waits with select() is unaffected.
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

namespace {

using PollFunction = int (*)(pollfd*, nfds_t, int);

PollFunction systemPoll() {
  static const auto found = reinterpret_cast<PollFunction>(::dlsym(RTLD_NEXT, "poll"));
  return found;
}

bool isTerminal(const pollfd& entry) {
  return entry.fd >= 0 && ::isatty(entry.fd) == 1;
}

}  // namespace

// With a terminal in the set nothing waits: the other descriptors are looked
// at as they are, the terminals are POLLNVAL.
extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
  nfds_t terminals = 0;
  for (nfds_t i = 0; i < count; ++i) terminals += isTerminal(fds[i]) ? 1 : 0;
  if (terminals == 0) return systemPoll()(fds, count, timeout);
  int ready = 0;
  for (nfds_t i = 0; i < count; ++i) {
    fds[i].revents = 0;
    if (isTerminal(fds[i])) {
      fds[i].revents = POLLNVAL;
    } else if (fds[i].fd >= 0) {
      systemPoll()(&fds[i], 1, 0);
    }
    ready += fds[i].revents != 0 ? 1 : 0;
  }
  return ready;
}
