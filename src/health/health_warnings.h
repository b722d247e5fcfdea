#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "health/system_info.h"
#include "platform/os_version.h"
#include "platform/volumes.h"
#include "telemetry/metrics_state.h"

namespace orvane {

std::optional<HealthWarning> memory_warning(const MemoryFigures& memory);

// A volume's entry and warning; no entry (and no warning) for volumes under 1 GB.
struct VolumeCheck {
  std::optional<DiskSpace> space;
  std::optional<HealthWarning> warning;
};
VolumeCheck check_volume(const Volume& volume);

std::optional<HealthWarning> uptime_warning(std::uint64_t uptimeSeconds);

// Warnings from the security, firewall, update, disk health and battery records, in that order.
std::vector<HealthWarning> status_warnings(const SecurityStatus& security, const FirewallStatus& firewall,
                                           const WindowsUpdateStatus& update, const HardwareStatus& hardware);

std::optional<BatteryBrief> battery_brief(const BatteryStatus& battery);

// "Windows", the name alone, or name + " (Build " + build + ")"; a Windows 10 name is
// corrected to Windows 11 from build 22000 on.
std::string windows_version_text(const OsVersion& version);

}  // namespace orvane
