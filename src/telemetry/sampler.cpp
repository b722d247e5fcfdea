#include "telemetry/sampler.h"

#include "telemetry/counters.h"
#include "telemetry/processes.h"

namespace orvane {

MetricsSample sample_metrics(MetricsState& state) {
  refresh_memory(state);
  // One reading of the machine's processor time ends both intervals: the processes' shares
  // and the machine's usage describe the same span, and /proc/stat is read once.
  const auto machineNow = refresh_cpu_and_interfaces(state);
  const double processSeconds = refresh_processes(state, machineNow);

  SampleCounts counts;
  counts.cpuUsage = state.cpuUsage;
  counts.memory = state.memory;
  counts.readBytes = state.processes.readBytes;
  counts.writtenBytes = state.processes.writtenBytes;
  for (const auto& row : state.interfaces) {
    counts.receivedBytes += counter_delta(row.receivedBytes, row.receivedBytesBefore);
    counts.sentBytes += counter_delta(row.sentBytes, row.sentBytesBefore);
  }
  counts.processSeconds = processSeconds;
  counts.networkSeconds = state.networkSeconds;
  return {live_metrics(counts), processSeconds};
}

}  // namespace orvane
