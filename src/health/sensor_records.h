#pragma once

#include <optional>

#include "health/hardware_status.h"
#include "platform/sensors.h"

namespace orvane {

// The CPU temperature and fan records for a reading, or the system's "unavailable" record
// when the system exposes no such sensor.
CpuTemperature cpu_temperature_from(const std::optional<SensorReading>& reading);
FanStatus fan_from(const std::optional<SensorReading>& reading);

}  // namespace orvane
