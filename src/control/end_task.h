#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "control/protected_names.h"
#include "platform/process_control.h"
#include "telemetry/shared_metrics.h"

namespace orvane {

inline constexpr const char* kProcessNotFoundMessage = "process not found: it may have already closed.";

// Who this program is, so that it never ends itself.
struct OwnIdentity {
  std::uint32_t pid = 0;
  std::optional<std::string> executableName;  // file name only; nullopt when unknown
};

// What the system says of a process beyond its id and name.
struct ProcessStanding {
  bool osProcess = false;      // the system itself depends on it beyond the fixed ids
  bool startedBySelf = false;  // it descends from this program, like the web view's processes
};

// The reason pid may not be ended, from the first protection check that applies, or
// nullopt. name is the process name as the system reports it. The web view's own processes
// that this program started are refused like the program itself: the window dies with them.
std::optional<std::string> refusal_reason(std::uint32_t pid, std::string_view name, ProcessStanding standing,
                                          const OwnIdentity& self);

// The sentence for a refusal reason.
std::string refusal_message(std::string_view reason);

// The sentence for a kill the system did not carry out.
std::string kill_failure_message(const platform::KillError& error);

// Command end_task: ends the process the user picked, unless it is protected, and refreshes
// the process table so the next list no longer shows it. Only the process the last list
// showed under that id is ended: one that took the id since is "not found". The process is
// opened first and every check is made while it is held, so the checks and the kill reach
// the same process. Holds the lock only while it reads the table and while it refreshes after
// the kill.
Result<Done> end_task(SharedMetrics& shared, std::uint32_t pid);

}  // namespace orvane
