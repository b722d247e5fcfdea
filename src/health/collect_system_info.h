#pragma once

#include "health/slow_readings.h"
#include "health/system_info.h"
#include "telemetry/metrics_state.h"

namespace orvane {

// Runs with the MetricsState lock held by the caller; the slow sources come already read, so
// the lock is never held over a folder walk or a child process.
SystemInfo collect_system_info(MetricsState& state, const SlowReadings& slow);

}  // namespace orvane
