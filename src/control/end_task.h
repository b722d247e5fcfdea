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

// The reason pid may not be ended, from the first protection check that applies, or
// nullopt. name is the process name as the system reports it; osProcess says the system
// itself depends on the process beyond the fixed ids.
std::optional<std::string> refusal_reason(std::uint32_t pid, std::string_view name, bool osProcess,
                                          const OwnIdentity& self);

// The sentence for a refusal reason.
std::string refusal_message(std::string_view reason);

// The sentence for a kill the system did not carry out.
std::string kill_failure_message(const platform::KillError& error);

// Command end_task: ends the process the user picked, unless it is protected, and refreshes
// the process table so the next list no longer shows it. Holds the lock only while it
// reads the table and while it refreshes after the kill.
Result<Done> end_task(SharedMetrics& shared, std::uint32_t pid);

}  // namespace orvane
