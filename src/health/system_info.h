/*
 * Plain values that together form one health report of the machine, with a JSON writer declared
 * for each type defined here. SystemInfo is the root: it holds the small structs directly and
 * takes the remaining sections from the included health headers. Members with defaults start at
 * zero, false or empty until a reading fills them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "health/hardware_status.h"
#include "health/security_status.h"
#include "health/temp_estimate.h"
#include "wire/json_writer.h"

namespace orvane {

struct DiskSpace {
  std::string name;
  double freeGb = 0;
  double totalGb = 0;
};

struct BatteryBrief {
  double percent = 0;
  bool charging = false;
};

struct HealthWarning {
  std::string severity;  // "critical" | "warning" | "info"
  std::string title;
  std::string detail;
};

struct SystemInfo {
  std::uint64_t uptimeSeconds = 0;
  std::string windowsVersion;
  std::vector<DiskSpace> disks;
  // Empty means no reading, which a plain number could not tell apart from a real 0 percent or 0
  // degrees.
  std::optional<BatteryBrief> battery;
  std::optional<double> temperatureC;
  std::vector<HealthWarning> warnings;
  TempEstimate tempEstimate;
  SecurityStatus securityStatus;
  FirewallStatus firewallStatus;
  WindowsUpdateStatus windowsUpdateStatus;
  HardwareStatus hardwareStatus;
};

void write_json(JsonWriter& w, const DiskSpace& d);
void write_json(JsonWriter& w, const BatteryBrief& b);
void write_json(JsonWriter& w, const HealthWarning& h);
void write_json(JsonWriter& w, const SystemInfo& s);

}  // namespace orvane
