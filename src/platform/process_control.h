#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

// Ending a process by id, and the program's own identity that it must never end.
namespace orvane::platform {

// Windows ends a process in two steps: open it for termination, then terminate it.
enum class KillStep { open, terminate };

enum class KillFault { not_found, access_denied, other };

struct KillError {
  KillStep step = KillStep::open;
  KillFault fault = KillFault::other;
  std::uint32_t code = 0;  // the system's own error number
};

// One opened process, held from the identity check to the kill so that both reach the same
// process even if its id is reused meanwhile: a pidfd on Linux, a process handle on Windows.
// Closed when it goes out of scope.
class ProcessHandle {
 public:
  ProcessHandle() = default;
  explicit ProcessHandle(std::intptr_t native) : native_(native) {}
  ProcessHandle(ProcessHandle&& other) noexcept : native_(std::exchange(other.native_, kNone)) {}
  ProcessHandle& operator=(ProcessHandle&& other) noexcept {
    if (this != &other) {
      close();
      native_ = std::exchange(other.native_, kNone);
    }
    return *this;
  }
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  ~ProcessHandle() { close(); }

  std::intptr_t native() const { return native_; }

 private:
  static constexpr std::intptr_t kNone = -1;
  void close();
  std::intptr_t native_ = kNone;
};

// Opens the process for ending. Linux opens any process; the right to signal it is checked
// when the signal is sent. Windows asks for PROCESS_TERMINATE and SYNCHRONIZE.
std::variant<ProcessHandle, KillError> open_process(std::uint32_t pid);

// Whether the opened process still runs. Once this answers true, a reading of its id taken
// before described this very process: a process that has not exited keeps its id.
bool still_running(const ProcessHandle& process);

// Ends the opened process at once with exit code 1 (SIGKILL on Linux); nullopt once it is
// ended. It also waits briefly for the process to be gone, so a refresh right after no longer
// finds it running.
std::optional<KillError> terminate_process(const ProcessHandle& process);

// Whether the process descends from this one: a helper this program started, such as its web
// view's processes.
bool descends_from_self(std::uint32_t pid);

// Whether the operating system itself depends on the process. Linux: pid 1 and kernel
// threads. Windows: never; its own processes are known by their fixed ids and names.
bool is_os_process(std::uint32_t pid);

std::uint32_t own_process_id();

// The file name (no folder) of the running executable; nullopt if its path is unknown.
std::optional<std::string> own_executable_name();

}  // namespace orvane::platform
