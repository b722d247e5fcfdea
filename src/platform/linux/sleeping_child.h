#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

extern char** environ;

namespace orvane::platform {

// Test helper: a `sleep 60` child (or another sleep program at the given path) that is
// killed and collected if a test leaves it behind.
struct SleepingChild {
  pid_t pid = -1;

  explicit SleepingChild(const char* program = "sleep") {
    char seconds[] = "60";
    char* argv[] = {const_cast<char*>(program), seconds, nullptr};
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) pid = -1;
  }
  SleepingChild(const SleepingChild&) = delete;
  SleepingChild& operator=(const SleepingChild&) = delete;
  ~SleepingChild() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    reap();
  }

  // Waits for the child to end and returns its wait status.
  int reap() {
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) pid = -1;
    return status;
  }
};

}  // namespace orvane::platform
