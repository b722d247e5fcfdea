#include "health/collect_hardware.h"

namespace orvane {

HardwareStatus collect_hardware_status() { return {}; }

}  // namespace orvane
