#pragma once

#include <optional>

#include "health/hardware_status.h"
#include "platform/power_status.h"

namespace orvane {

// The battery record for a power status, or for none when the system could not report one.
BatteryStatus battery_from_power_status(const std::optional<PowerStatus>& power);

BatteryStatus read_battery_status();

}  // namespace orvane
