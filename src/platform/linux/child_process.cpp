/*
 * Runs a program with no shell in between, collects what it writes to its two output streams, and
 * gives up at a time limit. run_child starts the child on two pipes, then drain reads both and
 * reap waits for the exit, one after the other against the same deadline. Running past it at
 * either stage leads to a kill, followed by a blocking wait that collects the child.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace orvane {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so 0.4 ms left gives 1 and only a deadline that has been reached gives 0. The cap of
// 60 seconds keeps the cast in range; for a longer limit drain just polls again.
int milliseconds_until(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(std::min<long long>(left, 60'000)) : 0;
}

// Reads both pipes until each is closed or the deadline passes; false on the deadline.
bool drain(int outFd, int errFd, ChildRun& run, Clock::time_point deadline) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  char buffer[16384];
  while (open > 0) {
    const int wait = milliseconds_until(deadline);
    if (wait == 0) return false;
    const int ready = poll(fds, 2, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return true;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        // poll skips a negative descriptor and clears its revents, so a closed pipe cannot wake
        // the loop again while the other is still read.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

// Waits for the child until the deadline; false when it is still running then.
bool reap(pid_t pid, int& status, Clock::time_point deadline) {
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

std::string system_powershell() { return "powershell.exe"; }

ChildRun run_child(const std::string& program, const std::vector<std::string>& args,
                   std::chrono::milliseconds limit) {
  ChildRun run;
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) return run;
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  std::vector<char*> argv;
  // The pointers borrow from program and args, which outlive the spawn call.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write ends: while it held them, read would never return 0 and drain
  // would run to the deadline.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return run;
  }

  const auto deadline = Clock::now() + limit;
  const bool drained = drain(outPipe[0], errPipe[0], run, deadline);
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  if (!drained || !reap(pid, status, deadline)) {
    // The child has not been reaped yet, so pid still names it.
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.ending = ChildEnding::timed_out;
    return run;
  }
  run.ending = ChildEnding::exited;
  // A plain exit 3 gives 3; death by signal 15 gives 143.
  run.exitCode = WIFEXITED(status) ? static_cast<std::uint32_t>(WEXITSTATUS(status))
                                   : 128u + static_cast<std::uint32_t>(WTERMSIG(status));
  return run;
}

}  // namespace orvane
