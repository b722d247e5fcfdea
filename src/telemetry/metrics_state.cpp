#include "telemetry/metrics_state.h"

namespace orvane {

MetricsState make_metrics_state() {
  MetricsState state;
  state.lastProcessRefresh = state.lastNetworkRefresh = std::chrono::steady_clock::now();
  return state;
}

MemoryFigures refresh_memory(MetricsState& state) { return state.memory; }

std::vector<std::string> process_names(const MetricsState&) { return {}; }

}  // namespace orvane
