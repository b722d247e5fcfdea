#pragma once

#include "health/system_info.h"
#include "telemetry/metrics_state.h"

namespace orvane {

// Runs with the MetricsState lock held by the caller.
SystemInfo collect_system_info(MetricsState& state);

}  // namespace orvane
