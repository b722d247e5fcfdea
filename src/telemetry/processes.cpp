#include "telemetry/processes.h"

namespace orvane {

double refresh_processes(MetricsState&) { return 0.25; }

std::vector<ProcessEntry> snapshot_processes(const MetricsState&, double) { return {}; }

std::optional<std::string> process_name(const MetricsState&, std::uint32_t) { return std::nullopt; }

}  // namespace orvane
