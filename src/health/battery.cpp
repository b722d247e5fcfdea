/*
 * Turns the system's raw power status into a battery record with readable states. A failed read
 * and a machine without a battery both give status "unavailable", but differ in charging state and
 * detail. Values that mean "not known" become empty optionals, not numbers.
 */
#include "health/battery.h"
#include "platform/system_words.h"

#include <algorithm>

namespace orvane {

namespace {

const char* ac_power_state(std::uint8_t acLineStatus) {
  return acLineStatus == 1 ? "online" : acLineStatus == 0 ? "offline" : "unknown";
}

}  // namespace

BatteryStatus battery_from_power_status(const std::optional<PowerStatus>& power) {
  if (!power) {
    return {"unavailable", std::nullopt, "unknown", "unknown", std::nullopt,
            std::string(system_words().powerStatusApi) + " was unavailable."};
  }
  // 255 (Windows cannot tell) has the no-battery bit set too, so it reads as a desktop.
  if (power->batteryFlag & kNoSystemBattery) {
    return {"unavailable", std::nullopt, "unavailable", ac_power_state(power->acLineStatus), std::nullopt,
            std::string(system_words().system) + " reports no system battery. This is normal for most desktops."};
  }
  BatteryStatus b;
  b.status = "available";
  // 255 means unknown and leaves the percentage empty; 101 to 254 are cut to 100.
  if (power->batteryLifePercent != 255) b.percentage = std::min<std::uint8_t>(power->batteryLifePercent, 100);
  // The charging bit is tested first, so it wins whatever the AC line says. Without it, an unknown
  // AC line counts as discharging.
  b.chargingState = (power->batteryFlag & kBatteryCharging) ? "charging"
                    : power->acLineStatus == 1              ? "notCharging"
                                                            : "discharging";
  b.acPowerState = ac_power_state(power->acLineStatus);
  // Zero seconds is kept as a real value.
  if (power->batteryLifeTime != 0xFFFFFFFF) b.estimatedRemainingSeconds = power->batteryLifeTime;
  b.detail = "Read from " + std::string(system_words().powerStatusSource) + ". No power settings were changed.";
  return b;
}

BatteryStatus read_battery_status() { return battery_from_power_status(read_power_status()); }

}  // namespace orvane
