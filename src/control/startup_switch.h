#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "base/result.h"
#include "platform/registry.h"

namespace orvane {

// Switches one startup entry (an id of list_startup_apps) on or off the way Windows' own
// startup settings do: through its StartupApproved value, never its Run value. Without a
// registry: this system's entry, in its autostart folders where it has them.
Result<Done> set_startup_app_enabled(std::string_view id, bool enabled);
Result<Done> set_startup_app_enabled(const Registry& registry, std::string_view id, bool enabled,
                                     std::uint64_t now_filetime);

// The 12-byte StartupApproved value: 0x02 and zeroes when on; 0x03, zeroes and the time of
// switching off (a FILETIME at offset 4) when off.
std::array<std::uint8_t, 12> approved_value(bool enabled, std::uint64_t now_filetime);

// A time as a FILETIME: 100-nanosecond intervals since 1601-01-01 00:00 UTC.
std::uint64_t filetime_from(std::chrono::system_clock::time_point time);

}  // namespace orvane
