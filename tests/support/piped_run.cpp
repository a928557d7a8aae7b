/*
 * Starts a program with its standard streams redirected, waits for it against a deadline, and
 * hands back its exit status with the text it wrote. The redirections are queued as spawn file
 * actions, which take effect in the child alone, so the parent's own streams stay as they are. Two
 * temporary files carry the output, and they are read only once the wait is over. The wait polls,
 * since a blocking one could not give up at the limit.
 */
#include "support/piped_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

namespace quorvel::testing {
namespace {

std::string readAll(int fd) {
  std::string all;
  std::array<char, 4096> buffer{};
  for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
    all.append(buffer.data(), static_cast<std::size_t>(got));
  return all;
}

// The exit status, or -1 when the child did not exit normally or not in time.
int statusWithin(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // With WNOHANG, waitpid gives 0 for as long as the child runs, so the loop turns every 5 ms
  // until the child ends or the limit passes.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      // The second waitpid has collected the killed child by now, so no zombie stays behind.
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child performs these actions in the order they are added, so the two closes must come after
// the dup2 calls that still need the descriptors.
void addStreams(posix_spawn_file_actions_t& actions, const PipedStreams& streams, int out,
                int err) {
  if (streams.inputClosed)
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (streams.outputClosed)
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  else if (!streams.outputFile.empty())
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, streams.outputFile.c_str(), O_WRONLY,
                                     0);
  else
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  // The files' own descriptors are not the child's.
  posix_spawn_file_actions_addclose(&actions, out);
  posix_spawn_file_actions_addclose(&actions, err);
}

}  // namespace

// Both outputs go to files, so that neither can fill up while the other is read.
PipedRun runPiped(std::vector<std::string> arguments, std::vector<std::string> environment,
                  const PipedStreams& streams) {
  std::array<char, 32> outName{"/tmp/quorvel-out-XXXXXX"}, errName{"/tmp/quorvel-err-XXXXXX"};
  const int out = ::mkstemp(outName.data()), err = ::mkstemp(errName.data());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  addStreams(actions, streams, out, err);
  // The pointers lead into the strings of the by-value parameters, which live until the function
  // returns; each list ends with a null pointer, as exec expects.
  std::vector<char*> argv, envp;
  for (std::string& a : arguments) argv.push_back(a.data());
  for (std::string& e : environment) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  PipedRun run;
  if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
    run.status = statusWithin(pid, std::chrono::seconds(60));
  posix_spawn_file_actions_destroy(&actions);
  ::lseek(out, 0, SEEK_SET);
  ::lseek(err, 0, SEEK_SET);
  // A descriptor made by dup2 shares its file offset, so the child's writes moved this one too;
  // without the seek to 0 the read would start after them.
  run.out = readAll(out);
  run.err = readAll(err);
  for (const int fd : {out, err}) ::close(fd);
  ::unlink(outName.data());
  ::unlink(errName.data());
  return run;
}

}  // namespace quorvel::testing
