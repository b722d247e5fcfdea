/*
 * Collects the machine's state and hands it to diagnose. Metrics, processes and system information
 * are read inside one with_metrics call, while startup apps are listed after it, so that listing
 * does not hold the lock. If with_metrics fails, its Failure is the answer and nothing is
 * diagnosed.
 */
#include "diagnosis/analyze_system.h"

#include <chrono>
#include <utility>
#include <vector>

#include "control/startup_apps.h"
#include "diagnosis/diagnose.h"
#include "health/collect_system_info.h"
#include "telemetry/processes.h"
#include "telemetry/sampler.h"

namespace orvane {

namespace {

// Carries the readings out of the locked callback as one value, so the later steps no longer touch
// MetricsState.
struct LockedPicture {
  LiveMetrics sample;
  std::vector<ProcessEntry> processes;
  SystemInfo system;
};

}  // namespace

Result<AnalysisResult> analyze_system(SharedMetrics& shared, SlowReadingsCache& slow) {
  const auto start = std::chrono::steady_clock::now();
  const SlowReadings readings = slow.latest();
  auto locked = with_metrics(shared, [&readings](MetricsState& state) {
    MetricsSample sample = sample_metrics(state);
    // The process list comes from the refresh the sample just made, over its interval.
    auto processes = snapshot_processes(state, sample.processSeconds);
    return LockedPicture{std::move(sample.metrics), std::move(processes), collect_system_info(state, readings)};
  });
  if (auto* failure = std::get_if<Failure>(&locked)) return std::move(*failure);
  const auto& picture = std::get<LockedPicture>(locked);
  const auto startupApps = list_startup_apps();
  // Taken before diagnose runs, so it covers the collection and the wait for the lock, not the
  // rules.
  const double durationMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return diagnose(picture.sample, picture.processes, picture.system, startupApps, durationMs);
}

}  // namespace orvane
