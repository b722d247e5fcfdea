#pragma once

#include "base/result.h"
#include "diagnosis/analysis_result.h"
#include "telemetry/shared_metrics.h"

namespace orvane {

// The analyze_system command: collects one consistent picture (metrics, processes and
// system information under the lock, startup apps after it) and diagnoses it.
Result<AnalysisResult> analyze_system(SharedMetrics& shared);

}  // namespace orvane
