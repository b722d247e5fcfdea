#pragma once

#include "telemetry/live_metrics.h"
#include "telemetry/metrics_state.h"

namespace orvane {

struct MetricsSample {
  LiveMetrics metrics;
  double processSeconds = 0.25;  // time since the previous process refresh, at least 0.25
};

// Refreshes memory, CPU, processes and interfaces (see MetricsState for a refresh that
// comes too soon to start an interval); the caller holds the lock.
MetricsSample sample_metrics(MetricsState& state);

}  // namespace orvane
