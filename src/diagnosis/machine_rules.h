#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "control/startup_app.h"
#include "diagnosis/analysis_result.h"
#include "health/hardware_status.h"
#include "health/system_info.h"
#include "telemetry/live_metrics.h"
#include "telemetry/process_entry.h"

namespace orvane {

// Rules over machine-wide signals. Each is pure and yields at most one issue per subject;
// where a rule has two variants the stronger one is tested first.

std::optional<DiagnosedIssue> high_cpu_issue(const LiveMetrics& sample);
std::optional<DiagnosedIssue> high_ram_issue(const LiveMetrics& sample);
std::optional<DiagnosedIssue> high_disk_throughput_issue(const LiveMetrics& sample);
std::optional<DiagnosedIssue> low_disk_issue(const DiskSpace& volume);
std::optional<DiagnosedIssue> battery_low_issue(const BatteryStatus& battery);
std::optional<DiagnosedIssue> disk_health_issue(const DiskHealth& diskSmart);
std::optional<DiagnosedIssue> too_many_startup_apps_issue(const std::vector<StartupApp>& apps);
std::optional<DiagnosedIssue> long_uptime_issue(std::uint64_t uptimeSeconds);
std::optional<DiagnosedIssue> many_background_processes_issue(const std::vector<ProcessEntry>& processes);

}  // namespace orvane
