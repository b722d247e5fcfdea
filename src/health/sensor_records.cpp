/*
 * Turns an optional sensor reading into a temperature or fan record, using the system's own
 * wording when there is no usable value.
 */
#include "health/sensor_records.h"

#include <cmath>
#include <string>

#include "platform/system_words.h"

namespace orvane {

namespace {

std::string read_from(const SensorReading& reading) {
  return "Read from " + reading.sensor + ". No sensor settings were changed.";
}

}  // namespace

CpuTemperature cpu_temperature_from(const std::optional<SensorReading>& reading) {
  if (!reading) return {"unavailable", std::nullopt, std::string(system_words().cpuTemperatureUnavailable)};
  return {"available", reading->value, read_from(*reading)};
}

FanStatus fan_from(const std::optional<SensorReading>& reading) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
  // upper bound is the largest uint32, which keeps the cast below in range.
  if (!reading || !(reading->value >= 0 && reading->value <= 4294967295.0)) {
    return {"unavailable", std::nullopt, std::string(system_words().fanUnavailable)};
  }
  return {"available", static_cast<std::uint32_t>(std::llround(reading->value)), read_from(*reading)};
}

}  // namespace orvane
