#pragma once

#include <iosfwd>

#include "telemetry/shared_metrics.h"

namespace orvane {

// A short readable account of this PC for a terminal, taken from the commands' answers.
// Returns the process exit code.
int print_summary(SharedMetrics& shared, std::ostream& out);

}  // namespace orvane
