#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

struct OsVersion {
  std::optional<std::string> name;   // the long product name
  std::optional<std::string> build;  // the build number (Windows) or kernel release (Linux)
};

OsVersion read_os_version();

// Whole seconds since the system started.
std::uint64_t uptime_seconds();

}  // namespace orvane
