#pragma once

#include "base/result.h"
#include "diagnosis/analysis_result.h"
#include "health/slow_readings.h"
#include "telemetry/shared_metrics.h"

namespace orvane {

// The analyze_system command: collects one consistent picture (metrics, processes and
// system information under the lock, startup apps after it) and diagnoses it. The slow health
// readings are taken before the lock, as the cache last finished them.
Result<AnalysisResult> analyze_system(SharedMetrics& shared, SlowReadingsCache& slow);

}  // namespace orvane
