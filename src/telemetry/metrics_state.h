#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct MemoryFigures {
  std::uint64_t totalBytes = 0;
  std::uint64_t availableBytes = 0;
};

// The backend's one long-lived state: the system snapshot and the instants of the last
// process and network refresh. Always used under SharedMetrics' lock.
struct MetricsState {
  MemoryFigures memory;
  std::chrono::steady_clock::time_point lastProcessRefresh;
  std::chrono::steady_clock::time_point lastNetworkRefresh;
};

// Creates the state with a first refresh of memory, CPU, processes and interfaces.
MetricsState make_metrics_state();

// Refreshes and returns the memory figures (a failed query reads as 0 and 0).
MemoryFigures refresh_memory(MetricsState& state);

// Process names as last refreshed; does not refresh.
std::vector<std::string> process_names(const MetricsState& state);

}  // namespace orvane
