/*
 * Creates the telemetry state with baseline readings and later advances its memory, CPU and
 * interface figures. Usage and rates come from two readings, so a refresh compares the new one
 * with the stored one before replacing it.
 */
#include "telemetry/metrics_state.h"

#include "telemetry/counters.h"
#include "telemetry/processes.h"

namespace orvane {

MetricsState make_metrics_state() {
  MetricsState state;
  refresh_memory(state);
  // The baseline: every figure stays 0 until an interval has passed.
  state.cpuReading = platform::read_cpu();
  state.processes = merge_processes({}, platform::read_processes(*state.processCache), state.cpuReading);
  state.interfaces = merge_interfaces({}, platform::read_interfaces());
  // Copies the rows merged above, so it has to follow them; a process can then be looked up by pid
  // before any list was sent.
  remember_listed(state);
  state.lastProcessRefresh = state.lastNetworkRefresh = std::chrono::steady_clock::now();
  return state;
}

MemoryFigures refresh_memory(MetricsState& state) {
  const platform::MemoryReading m = platform::read_memory();
  state.memory = {m.totalBytes, m.availableBytes};
  return state.memory;
}

std::optional<platform::CpuReading> refresh_cpu_and_interfaces(MetricsState& state) {
  const auto now = std::chrono::steady_clock::now();
  const auto elapsed = now - state.lastNetworkRefresh;
  // Leaving before the instant moves lets short gaps add up: with calls 0.1 s apart, the third
  // one, at 0.3 s, starts the interval.
  if (!starts_interval(elapsed)) return std::nullopt;
  state.lastNetworkRefresh = now;
  state.networkSeconds = interval_seconds(elapsed);
  const platform::CpuReading cpu = platform::read_cpu();
  // Must run before cpuReading is overwritten, or both ends of the interval would be the same
  // reading.
  state.cpuUsage = global_cpu_usage(state.cpuReading, cpu);
  state.cpuReading = cpu;
  state.interfaces = merge_interfaces(state.interfaces, platform::read_interfaces());
  return cpu;
}

std::vector<std::string> process_names(const MetricsState& state) {
  std::vector<std::string> names;
  names.reserve(state.processes.rows.size());
  for (const auto& row : state.processes.rows) names.push_back(row.name);
  return names;
}

}  // namespace orvane
