#pragma once

#include <optional>
#include <string>

namespace orvane::platform {

// Why disk health cannot be read on this system, when it has no disk-health query that works
// without administrator rights; nullopt where it has one (Windows: PowerShell/CIM). Answers at
// once and starts nothing.
std::optional<std::string> disk_health_unreadable();

}  // namespace orvane::platform
