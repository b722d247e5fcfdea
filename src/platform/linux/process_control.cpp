#include "platform/process_control.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "platform/linux/kernel_thread.h"
#include "platform/linux/proc_text.h"

namespace orvane::platform {

namespace {

// A SIGKILLed process normally goes within microseconds; one stuck in an uninterruptible
// wait goes when that wait ends, and the kill has still been delivered.
constexpr int kExitWaitMs = 500;

// Called through syscall(2): glibc 2.36 declares its wrappers without C linkage for C++.
int pidfd_open(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

int pidfd_kill(int fd) { return static_cast<int>(syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0)); }

KillError kill_error(KillStep step, int error) {
  const auto code = static_cast<std::uint32_t>(error);
  if (error == ESRCH) return {step, KillFault::not_found, code};
  // Linux checks the right to signal only when the signal is sent; that refusal is the one
  // Windows gives when it will not open the process.
  if (error == EPERM) return {KillStep::open, KillFault::access_denied, code};
  return {step, KillFault::other, code};
}

}  // namespace

void ProcessHandle::close() {
  if (native_ >= 0) ::close(static_cast<int>(native_));
  native_ = kNone;
}

std::variant<ProcessHandle, KillError> open_process(std::uint32_t pid) {
  // 0 and ids beyond pid_t would name a process group or every process to kill(2).
  if (pid == 0 || pid > static_cast<std::uint32_t>(INT_MAX)) {
    return KillError{KillStep::open, KillFault::not_found, ESRCH};
  }
  // A pidfd pins the process: the signal and the wait reach it even if its id is reused.
  const int fd = pidfd_open(static_cast<pid_t>(pid));
  if (fd < 0) return kill_error(KillStep::open, errno);
  return ProcessHandle(fd);
}

bool still_running(const ProcessHandle& process) {
  // A pidfd turns readable when its process exits.
  pollfd exited{static_cast<int>(process.native()), POLLIN, 0};
  int ready = 0;
  while ((ready = poll(&exited, 1, 0)) < 0 && errno == EINTR) {
  }
  return ready == 0;
}

std::optional<KillError> terminate_process(const ProcessHandle& process) {
  const int fd = static_cast<int>(process.native());
  if (pidfd_kill(fd) != 0) return kill_error(KillStep::terminate, errno);
  pollfd exited{fd, POLLIN, 0};
  while (poll(&exited, 1, kExitWaitMs) < 0 && errno == EINTR) {
  }
  return std::nullopt;
}

bool descends_from_self(std::uint32_t pid) {
  const std::uint32_t self = own_process_id();
  // A chain of parents is short; the bound only guards against a table read mid-change.
  for (int step = 0; step < 64 && pid > 1; ++step) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto fields = parse_pid_stat(stat);
    if (!fields) return false;
    if (fields->parentId == self) return true;
    pid = static_cast<std::uint32_t>(fields->parentId);
  }
  return false;
}

bool is_os_process(std::uint32_t pid) {
  if (pid == 1) return true;
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return stat_says_kernel_thread(stat);
}

std::uint32_t own_process_id() { return static_cast<std::uint32_t>(getpid()); }

std::optional<std::string> own_executable_name() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !path.has_filename()) return std::nullopt;
  return path.filename().string();
}

}  // namespace orvane::platform
