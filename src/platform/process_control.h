#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

// Ends the process at once with exit code 1 (SIGKILL on Linux); nullopt once it is ended.
// On Linux it also waits briefly for the process to be gone, so a refresh right after no
// longer finds it running.
std::optional<KillError> terminate_process(std::uint32_t pid);

// Whether the operating system itself depends on the process. Linux: pid 1 and kernel
// threads. Windows: never; its own processes are known by their fixed ids and names.
bool is_os_process(std::uint32_t pid);

std::uint32_t own_process_id();

// The file name (no folder) of the running executable; nullopt if its path is unknown.
std::optional<std::string> own_executable_name();

}  // namespace orvane::platform
