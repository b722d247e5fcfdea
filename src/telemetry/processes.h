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
// their memory (see MetricsState). An interval ends at machineNow, the machine's processor
// time read in the same sample, or at a reading taken now when there is none. Returns the
// seconds the table's figures describe.
double refresh_processes(MetricsState& state, std::optional<platform::CpuReading> machineNow = std::nullopt);

// The process list of the table as last refreshed, sorted by cpu, highest first.
std::vector<ProcessEntry> snapshot_processes(const MetricsState& state, double processSeconds);

// Remembers the table as last refreshed as the list the page received.
void remember_listed(MetricsState& state);

// The name of the process at pid in the table as last refreshed, when it is the process the
// last list showed under that id; nullopt when it is gone or a later process took the id.
std::optional<std::string> listed_process_name(const MetricsState& state, std::uint32_t pid);

}  // namespace orvane
