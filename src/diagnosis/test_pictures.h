#pragma once

// Small builders for the hand-made pictures the diagnosis tests feed to the rules.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/startup_app.h"
#include "diagnosis/analysis_result.h"
#include "telemetry/live_metrics.h"
#include "telemetry/process_entry.h"

namespace orvane::test {

inline ProcessEntry proc(std::uint32_t pid, std::string name, float cpu, double ramMb = 50, double diskMbps = 0) {
  return ProcessEntry{.pid = pid, .name = std::move(name), .cpu = cpu, .ramMb = ramMb, .diskMbps = diskMbps};
}

inline LiveMetrics sample(float cpu, double usedMb = 4096, double totalMb = 16384, DiskThroughput disk = {}) {
  LiveMetrics m;
  m.cpu = cpu;
  m.ram = {.usedMb = usedMb, .totalMb = totalMb};
  m.disk = disk;
  return m;
}

inline std::vector<StartupApp> startup_apps(int enabled, int enabledHigh, int disabledHigh = 0) {
  std::vector<StartupApp> apps;
  for (int i = 0; i < enabled; ++i) {
    apps.push_back(StartupApp{.id = "hkcu:app" + std::to_string(i), .name = "App " + std::to_string(i),
                              .impact = i < enabledHigh ? "high" : "low", .enabled = true});
  }
  for (int i = 0; i < disabledHigh; ++i) {
    apps.push_back(StartupApp{.id = "hkcu:off" + std::to_string(i), .impact = "high", .enabled = false});
  }
  return apps;
}

// Compares an issue as the page receives it, so a failure shows both JSON texts.
inline void expect_issue(const std::optional<DiagnosedIssue>& got, const DiagnosedIssue& want) {
  ASSERT_TRUE(got.has_value()) << "expected " << want.id;
  EXPECT_EQ(to_json(*got), to_json(want));
}

// The severity and title an issue fired with; "" and "" when it did not fire.
struct Fired {
  std::string severity;
  std::string title;
  bool operator==(const Fired&) const = default;
};

inline Fired fired(const std::optional<DiagnosedIssue>& issue) {
  return issue ? Fired{issue->severity, issue->title} : Fired{};
}

inline std::ostream& operator<<(std::ostream& out, const Fired& f) {
  return out << (f.severity.empty() ? "(none)" : f.severity + ": " + f.title);
}

}  // namespace orvane::test
