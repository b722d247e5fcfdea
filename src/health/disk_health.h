#pragma once

#include <chrono>

#include <nlohmann/json_fwd.hpp>

#include "health/hardware_status.h"
#include "platform/child_process.h"

namespace orvane {

// How long the CIM query may run; it holds the metrics lock meanwhile under get_system_info.
inline constexpr std::chrono::seconds kDiskQueryLimit{10};

// One disk entry from one element of the query's JSON output.
DiskHealthEntry disk_entry_from_json(const nlohmann::json& element);

// "attention" if any entry needs it, else "unknown" if every entry is unknown, else "ok".
std::string overall_disk_status(const std::vector<DiskHealthEntry>& disks);

// The disk health record for one run of the PowerShell query.
DiskHealth disk_health_from_run(const ChildRun& run);

// Runs the PowerShell/CIM query and folds every outcome into the record; where the system
// has no such query, "unknown" at once with the reason.
DiskHealth query_disk_health();

}  // namespace orvane
