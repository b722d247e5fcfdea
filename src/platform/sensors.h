#pragma once

#include <optional>
#include <string>

namespace orvane {

// One sensor's value and, for the sentence that reports it, which sensor gave it.
struct SensorReading {
  double value = 0;
  std::string sensor;  // e.g. "Linux hwmon sensor k10temp (Tctl)"
};

struct SensorReadings {
  std::optional<SensorReading> cpuTemperatureC;  // the CPU package, degrees Celsius
  std::optional<SensorReading> fanRpm;
};

// The sensors the system exposes to an ordinary user; what it does not expose stays empty.
SensorReadings read_sensors();

}  // namespace orvane
