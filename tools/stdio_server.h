#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "telemetry/shared_metrics.h"

namespace orvane {

// One request line {"id":…,"cmd":…,"args":…} -> one answer line {"id":…,"ok":…} or
// {"id":…,"error":"…"}. The id is echoed as given (null when the line has none).
std::string answer_request_line(SharedMetrics& shared, std::string_view line);

// Answers request lines from in until it ends; one MetricsState serves them all.
void serve_stdio(SharedMetrics& shared, std::istream& in, std::ostream& out);

}  // namespace orvane
