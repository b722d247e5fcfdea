/*
 * Checks the records built from a reading, from no reading and from fan speeds outside the
 * accepted range.
 */
#include "health/sensor_records.h"

#include <gtest/gtest.h>

#include "platform/system_words.h"

namespace orvane {
namespace {

TEST(SensorRecords, AReadingIsAvailableAndNamesItsSensor) {
  const auto t = cpu_temperature_from(SensorReading{61.25, "Linux hwmon sensor k10temp (Tdie)"});
  EXPECT_EQ(t.status, "available");
  EXPECT_EQ(t.temperatureC, 61.25);
  EXPECT_EQ(t.detail, "Read from Linux hwmon sensor k10temp (Tdie). No sensor settings were changed.");
  const auto f = fan_from(SensorReading{2099.6, "Linux hwmon sensor thinkpad (fan1)"});
  EXPECT_EQ(f.status, "available");
  // 2099.6 rounds to the nearest whole number; plain truncation would give 2099.
  EXPECT_EQ(f.rpm, 2100u);
  EXPECT_EQ(f.detail, "Read from Linux hwmon sensor thinkpad (fan1). No sensor settings were changed.");
}

TEST(SensorRecords, NoReadingGivesTheSystemsUnavailableRecord) {
  const auto t = cpu_temperature_from(std::nullopt);
  EXPECT_EQ(t.status, "unavailable");
  EXPECT_FALSE(t.temperatureC);
  EXPECT_EQ(t.detail, system_words().cpuTemperatureUnavailable);
  // One value lies below zero and the other above 4294967295, the largest speed the field can
  // hold. Both must give the same record as a missing sensor, with no number in it.
  for (const double rpm : {-1.0, 5e9}) {
    const auto f = fan_from(SensorReading{rpm, "fan"});
    EXPECT_EQ(f.status, "unavailable") << rpm;
    EXPECT_FALSE(f.rpm);
    EXPECT_EQ(f.detail, system_words().fanUnavailable);
  }
}

}  // namespace
}  // namespace orvane
