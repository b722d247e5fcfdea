#include "telemetry/sampler.h"

#include <chrono>

#include "telemetry/counters.h"
#include "telemetry/processes.h"

namespace orvane {

MetricsSample sample_metrics(MetricsState& state) {
  refresh_memory(state);
  refresh_cpu(state);
  const double processSeconds = refresh_processes(state);
  const auto now = std::chrono::steady_clock::now();
  const double networkSeconds = interval_seconds(now - state.lastNetworkRefresh);
  state.lastNetworkRefresh = now;
  refresh_interfaces(state);

  SampleCounts counts;
  counts.cpuUsage = state.cpuUsage;
  counts.memory = state.memory;
  for (const auto& row : state.processes.rows) {
    counts.readBytes += counter_delta(row.readBytes, row.readBytesBefore);
    counts.writtenBytes += counter_delta(row.writtenBytes, row.writtenBytesBefore);
  }
  for (const auto& row : state.interfaces) {
    counts.receivedBytes += counter_delta(row.receivedBytes, row.receivedBytesBefore);
    counts.sentBytes += counter_delta(row.sentBytes, row.sentBytesBefore);
  }
  counts.processSeconds = processSeconds;
  counts.networkSeconds = networkSeconds;
  return {live_metrics(counts), processSeconds};
}

}  // namespace orvane
