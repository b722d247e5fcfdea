#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

extern char** environ;

namespace orvane::platform {

// Test helper: a `sleep 60` child that is killed and collected if a test leaves it behind.
struct SleepingChild {
  pid_t pid = -1;

  SleepingChild() {
    char sleep[] = "sleep";
    char seconds[] = "60";
    char* argv[] = {sleep, seconds, nullptr};
    if (posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) != 0) pid = -1;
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
