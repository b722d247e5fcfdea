#include "telemetry/sampler.h"

namespace orvane {

MetricsSample sample_metrics(MetricsState&) { return {}; }

}  // namespace orvane
