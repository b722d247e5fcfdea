#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "telemetry/metrics_state.h"
#include "telemetry/process_entry.h"

namespace orvane {

// Refreshes the process table. At least 0.25 s after the last process refresh this ends an
// interval and moves that instant to now; sooner it only re-reads which processes exist and
// their memory (see MetricsState). Returns the seconds the table's figures describe.
double refresh_processes(MetricsState& state);

// The process list of the table as last refreshed, sorted by cpu, highest first.
std::vector<ProcessEntry> snapshot_processes(const MetricsState& state, double processSeconds);

// The name of a process in the table as last refreshed, if it is there.
std::optional<std::string> process_name(const MetricsState& state, std::uint32_t pid);

}  // namespace orvane
