#pragma once

#include <optional>
#include <vector>

#include "diagnosis/analysis_result.h"
#include "telemetry/process_entry.h"

namespace orvane {

// Rules over single processes or groups of them. The list is taken in its own order
// (busiest CPU first), which decides which processes are named when a rule caps its count.

std::vector<DiagnosedIssue> process_cpu_issues(const std::vector<ProcessEntry>& processes);
std::vector<DiagnosedIssue> process_ram_issues(const std::vector<ProcessEntry>& processes);
std::optional<DiagnosedIssue> browser_memory_issue(const std::vector<ProcessEntry>& processes);
std::optional<DiagnosedIssue> search_disk_issue(const std::vector<ProcessEntry>& processes);
std::optional<DiagnosedIssue> steam_disk_issue(const std::vector<ProcessEntry>& processes);
std::optional<DiagnosedIssue> heavy_background_activity_issue(const std::vector<ProcessEntry>& processes);

}  // namespace orvane
