/*
 * Turns one collected picture into a scored result. Each rule looks at its own part of the
 * picture, the add overloads append whatever fired to one list, and score_issues receives that
 * list with a note of which inputs were present.
 */
#include "diagnosis/diagnose.h"

#include <optional>
#include <utility>

#include "diagnosis/machine_rules.h"
#include "diagnosis/process_rules.h"
#include "diagnosis/scoring.h"

namespace orvane {

namespace {

// An empty optional means that the rule did not fire, and the list stays as it was.
void add(std::vector<DiagnosedIssue>& issues, std::optional<DiagnosedIssue> issue) {
  if (issue) issues.push_back(std::move(*issue));
}

void add(std::vector<DiagnosedIssue>& issues, std::vector<DiagnosedIssue> more) {
  for (auto& issue : more) issues.push_back(std::move(issue));
}

}  // namespace

AnalysisResult diagnose(const LiveMetrics& sample, const std::vector<ProcessEntry>& processes,
                        const SystemInfo& system, const std::vector<StartupApp>& startupApps, double durationMs) {
  // The order matters: issues equal in severity and impact keep it after sorting.
  std::vector<DiagnosedIssue> issues;
  add(issues, high_cpu_issue(sample));
  add(issues, high_ram_issue(sample));
  add(issues, high_disk_throughput_issue(sample));
  // Each volume is judged by itself, so two full volumes give two issues with different ids.
  for (const auto& volume : system.disks) add(issues, low_disk_issue(volume));
  add(issues, battery_low_issue(system.hardwareStatus.battery));
  add(issues, disk_health_issue(system.hardwareStatus.diskSmart));
  add(issues, too_many_startup_apps_issue(startupApps));
  add(issues, process_cpu_issues(processes));
  add(issues, process_ram_issues(processes));
  add(issues, browser_memory_issue(processes));
  add(issues, search_disk_issue(processes));
  add(issues, steam_disk_issue(processes));
  add(issues, long_uptime_issue(system.uptimeSeconds));
  // An empty list is treated as missing data, so the rules over the whole list do not judge it.
  if (!processes.empty()) {
    add(issues, many_background_processes_issue(processes));
    add(issues, heavy_background_activity_issue(processes));
  }
  // Tells the scorer which inputs are missing; an empty list or a memory total of zero counts as
  // missing.
  const PictureCompleteness picture{
      .hasProcesses = !processes.empty(),
      .hasMemoryTotal = sample.ram.totalMb > 0,
      .hasStartupApps = !startupApps.empty(),
  };
  return score_issues(std::move(issues), picture, durationMs);
}

}  // namespace orvane
