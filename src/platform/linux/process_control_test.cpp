/*
 * Exercises the process calls on real processes: sleeping children, the test program itself, its
 * parent and init. Most tests start a SleepingChild, act on it through a handle or its id, and
 * leave the cleanup to its destructor. The order of killing and reaping matters, because a killed
 * child stays visible as a zombie until it is reaped. Kernel-thread detection is also checked on
 * literal stat text.
 */
#include "platform/process_control.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/linux/kernel_thread.h"
#include "platform/linux/sleeping_child.h"

namespace orvane::platform {
namespace {

// The state letter sits two characters after the last ')': in "1234 (sleep) S" that is index 13,
// with the parenthesis at 11. A process that is gone leaves the line empty, which gives '?'.
char proc_state(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(file, stat);
  const auto close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

// A failed open is recorded as a test failure and yields a default handle, so the calling test
// carries on.
ProcessHandle opened(pid_t pid) {
  auto handle = open_process(static_cast<std::uint32_t>(pid));
  EXPECT_TRUE(std::holds_alternative<ProcessHandle>(handle));
  return std::holds_alternative<ProcessHandle>(handle) ? std::move(std::get<ProcessHandle>(handle)) : ProcessHandle();
}

TEST(TerminateProcessLinux, KillsAChildAndReturnsOnceItHasExited) {
  SleepingChild child;
  ASSERT_GT(child.pid, 0);
  const auto handle = opened(child.pid);
  EXPECT_TRUE(still_running(handle));
  EXPECT_EQ(terminate_process(handle), std::nullopt);
  // Already dead, only waiting for its parent to collect it.
  EXPECT_EQ(proc_state(child.pid), 'Z');
  // A zombie counts as ended, because its pidfd is already readable.
  EXPECT_FALSE(still_running(handle));
  // Reaping comes after the state check, since it removes the /proc entry that proc_state reads.
  const int status = child.reap();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

// The handle has to be opened while the child lives. Signalling through it after the reap fails
// with ESRCH, which is reported as not_found.
TEST(TerminateProcessLinux, AHandleOutlivesItsProcessWithoutReachingAnother) {
  SleepingChild child;
  ASSERT_GT(child.pid, 0);
  const auto handle = opened(child.pid);
  kill(child.pid, SIGKILL);
  child.reap();
  // The id is free for the next process now; the handle still names the ended one.
  EXPECT_FALSE(still_running(handle));
  const auto error = terminate_process(handle);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->fault, KillFault::not_found);
}

TEST(TerminateProcessLinux, AGoneOrImpossibleIdIsNotFound) {
  SleepingChild child;
  ASSERT_GT(child.pid, 0);
  kill(child.pid, SIGKILL);
  child.reap();
  // 0 and ids past pid_t would mean a process group or every process to kill(2).
  for (const std::uint32_t pid : {static_cast<std::uint32_t>(child.pid), 0u, 2147483648u, 4294967295u}) {
    const auto opened = open_process(pid);
    // 2147483648 is one past INT_MAX, the first id that open_process turns down without asking the
    // kernel.
    ASSERT_TRUE(std::holds_alternative<KillError>(opened)) << pid;
    EXPECT_EQ(std::get<KillError>(opened).fault, KillFault::not_found) << pid;
  }
}

TEST(TerminateProcessLinux, AnotherUsersProcessIsAccessDenied) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  SleepingChild child;
  ASSERT_GT(child.pid, 0);
  const pid_t probe = fork();
  ASSERT_GE(probe, 0);
  if (probe == 0) {
    // The group is changed first, because after setuid the probe no longer has the right to change
    // it.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    auto handle = open_process(static_cast<std::uint32_t>(child.pid));
    if (!std::holds_alternative<ProcessHandle>(handle)) _exit(3);
    const auto error = terminate_process(std::get<ProcessHandle>(handle));
    // The exit code carries the verdict to the parent: 0 for the expected refusal, 1 for another
    // outcome, 2 if the user could not be changed, 3 if the open failed. _exit skips the test
    // framework's teardown and the destructor of the copied child. The step is open although the
    // signal was refused, since kill_error maps EPERM to it.
    _exit(error && error->fault == KillFault::access_denied && error->step == KillStep::open ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(probe, &status, 0), probe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The refused signal must have left the child running.
  EXPECT_NE(proc_state(child.pid), 'Z');
}

TEST(DescendsFromSelfLinux, OnlyProcessesThisOneStarted) {
  SleepingChild child;
  ASSERT_GT(child.pid, 0);
  EXPECT_TRUE(descends_from_self(static_cast<std::uint32_t>(child.pid)));
  // Init and the process itself are not descendants: the walk stops at id 1, and it compares
  // parents, never the starting id.
  EXPECT_FALSE(descends_from_self(1));
  EXPECT_FALSE(descends_from_self(static_cast<std::uint32_t>(getppid())));
  EXPECT_FALSE(descends_from_self(own_process_id()));
}

TEST(OsProcessLinux, InitAndKernelThreadsButNotOrdinaryProcesses) {
  EXPECT_TRUE(is_os_process(1));
  EXPECT_FALSE(is_os_process(own_process_id()));
  SleepingChild child;
  EXPECT_FALSE(is_os_process(static_cast<std::uint32_t>(child.pid)));
  std::ifstream comm("/proc/2/comm");
  std::string name;
  // Inside a container id 2 can be an ordinary process, so it is checked only when its name is
  // kthreadd.
  if (std::getline(comm, name) && name == "kthreadd") {
    EXPECT_TRUE(is_os_process(2));
  }
}

// The flags are the sixth number after the state. Text that ends before them, or holds something
// else there, counts as no kernel thread.
TEST(KernelThreadStat, ReadsTheFlagsAfterTheLastParenthesis) {
  const struct {
    std::string_view stat;
    bool kernelThread;
  } cases[] = {
      {"2 (kthreadd) S 0 0 0 0 -1 2129984 0 0 0 0 0 0 0 0 20 0 1 0 19 0 0", true},
      {"1234 (sleep) S 1 1234 1234 0 -1 4194304 100 0 0 0 0 0 0 0 20 0 1 0 500 0 0", false},
      // A process may name itself so that the first ')' leads to a kernel thread's flags.
      {"77 (a) S 1 1 1 0 -1 2129984 x) S 1 1 1 0 -1 4194304 0 0 0 0 0 0 0 0 20 0 1 0 19 0 0", false},
      {"5 (k) S 2 0 0 0 -1", false},
      {"5 (k) S 2 0 0 0 -1 notanumber", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(stat_says_kernel_thread(c.stat), c.kernelThread) << c.stat;
}

TEST(OwnIdentityLinux, IsThisProcessAndItsExecutable) {
  EXPECT_EQ(own_process_id(), static_cast<std::uint32_t>(getpid()));
  // Tied to the file name of the test executable; renaming that target means changing this too.
  EXPECT_EQ(own_executable_name(), "orvane_tests");
}

}  // namespace
}  // namespace orvane::platform
