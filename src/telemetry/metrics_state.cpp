#include "telemetry/metrics_state.h"

#include "telemetry/counters.h"
#include "telemetry/processes.h"

namespace orvane {

MetricsState make_metrics_state() {
  MetricsState state;
  refresh_memory(state);
  refresh_cpu(state);
  refresh_processes(state);
  refresh_interfaces(state);
  state.lastProcessRefresh = state.lastNetworkRefresh = std::chrono::steady_clock::now();
  return state;
}

MemoryFigures refresh_memory(MetricsState& state) {
  const platform::MemoryReading m = platform::read_memory();
  state.memory = {m.totalBytes, m.availableBytes};
  return state.memory;
}

void refresh_cpu(MetricsState& state) {
  const platform::CpuReading now = platform::read_cpu();
  state.cpuUsage = global_cpu_usage(state.cpuReading, now);
  state.cpuReading = now;
}

void refresh_interfaces(MetricsState& state) {
  state.interfaces = merge_interfaces(state.interfaces, platform::read_interfaces());
}

std::vector<std::string> process_names(const MetricsState& state) {
  std::vector<std::string> names;
  names.reserve(state.processes.rows.size());
  for (const auto& row : state.processes.rows) names.push_back(row.name);
  return names;
}

}  // namespace orvane
