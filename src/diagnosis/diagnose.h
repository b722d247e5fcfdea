#pragma once

#include <vector>

#include "control/startup_app.h"
#include "diagnosis/analysis_result.h"
#include "health/system_info.h"
#include "telemetry/live_metrics.h"
#include "telemetry/process_entry.h"

namespace orvane {

// Runs the fifteen issue rules over one collected picture, in their fixed order, and
// scores the result. Pure: reads only its arguments. durationMs is the collection's time.
AnalysisResult diagnose(const LiveMetrics& sample, const std::vector<ProcessEntry>& processes,
                        const SystemInfo& system, const std::vector<StartupApp>& startupApps, double durationMs);

}  // namespace orvane
