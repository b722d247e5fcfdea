#pragma once

#include "health/hardware_status.h"

namespace orvane {

// Battery, CPU temperature, display adapters, the given disk health and fan; never fails as
// a whole.
HardwareStatus collect_hardware_status(DiskHealth diskHealth);

}  // namespace orvane
