#pragma once

#include <string>

#include "platform/sensors.h"

namespace orvane {

// The CPU package temperature and the first fan from hwmon class folders (normally
// /sys/class/hwmon), the temperature falling back to thermal zones (/sys/class/thermal).
SensorReadings sensors_from_sysfs(const std::string& hwmonRoot, const std::string& thermalRoot);

}  // namespace orvane
