#include "health/collect_system_info.h"

namespace orvane {

SystemInfo collect_system_info(MetricsState&) { return {}; }

}  // namespace orvane
