/*
 * Runs battery_from_power_status over a table of raw power values and compares the members of the
 * record one by one. No real battery is read, so the outcome does not depend on the machine
 * running the tests.
 */
#include "health/battery.h"
#include "platform/system_words_testing.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct BatteryCase {
  const char* what;
  std::optional<PowerStatus> power;
  BatteryStatus expected;
};

// The expected details are put together from the same system words as the code under test, so the
// table does not tie itself to one system's name or API.
const std::string kRead =
    "Read from " + std::string(system_words().powerStatusSource) + ". No power settings were changed.";
const std::string kNone = on_this_system("{system} reports no system battery. This is normal for most desktops.");

// The default for seconds is the value for an unknown remaining time, so rows that leave it out
// expect an empty estimate.
PowerStatus power(std::uint8_t ac, std::uint8_t flag, std::uint8_t percent, std::uint32_t seconds = 0xFFFFFFFF) {
  PowerStatus p;
  p.acLineStatus = ac;
  p.batteryFlag = flag;
  p.batteryLifePercent = percent;
  p.batteryLifeTime = seconds;
  return p;
}

TEST(Battery, PowerStatusTable) {
  // The rows mix flags to show which one decides. 0x80 | 0x08 has both the no-battery and the
  // charging bit, and no battery wins. 0x08 | 0x01 on AC is charging, while 0x01 alone on AC is
  // notCharging. For the remaining time, 0 and 0xFFFFFFFE must come through as numbers, since
  // 0xFFFFFFFF alone stands for unknown.
  const std::vector<BatteryCase> cases = {
      {"call failed", std::nullopt,
       {"unavailable", std::nullopt, "unknown", "unknown", std::nullopt, std::string(system_words().powerStatusApi) + " was unavailable."}},
      {"untouched pre-filled structure", PowerStatus{},
       {"unavailable", std::nullopt, "unavailable", "unknown", std::nullopt, kNone}},
      {"flag 255 keeps the AC line", power(1, 255, 80, 3600),
       {"unavailable", std::nullopt, "unavailable", "online", std::nullopt, kNone}},
      {"no-battery bit among others", power(0, 0x80 | 0x08, 50), {"unavailable", std::nullopt, "unavailable", "offline", std::nullopt, kNone}},
      {"on battery", power(0, 0, 42, 5400), {"available", 42, "discharging", "offline", 5400u, kRead}},
      {"charging wins over AC", power(1, 0x08 | 0x01, 99), {"available", 99, "charging", "online", std::nullopt, kRead}},
      {"full on AC", power(1, 0x01, 100, 0xFFFFFFFF), {"available", 100, "notCharging", "online", std::nullopt, kRead}},
      {"AC 255, charging flag clear", power(255, 0x02, 10, 0), {"available", 10, "discharging", "unknown", 0u, kRead}},
      {"charging with AC 255", power(255, 0x08, 10), {"available", 10, "charging", "unknown", std::nullopt, kRead}},
      {"percent 255 is unknown", power(0, 0, 255), {"available", std::nullopt, "discharging", "offline", std::nullopt, kRead}},
      {"percent above 100 is capped", power(1, 0, 101), {"available", 100, "notCharging", "online", std::nullopt, kRead}},
      {"percent 254 is capped", power(1, 0, 254), {"available", 100, "notCharging", "online", std::nullopt, kRead}},
      {"AC 2 is unknown", power(2, 0, 0, 0xFFFFFFFE), {"available", 0, "discharging", "unknown", 0xFFFFFFFEu, kRead}},
  };
  for (const auto& c : cases) {
    const auto b = battery_from_power_status(c.power);
    // The case name goes with each check, as a failure inside the loop would not otherwise tell
    // which row it came from.
    EXPECT_EQ(b.status, c.expected.status) << c.what;
    EXPECT_EQ(b.percentage, c.expected.percentage) << c.what;
    EXPECT_EQ(b.chargingState, c.expected.chargingState) << c.what;
    EXPECT_EQ(b.acPowerState, c.expected.acPowerState) << c.what;
    EXPECT_EQ(b.estimatedRemainingSeconds, c.expected.estimatedRemainingSeconds) << c.what;
    EXPECT_EQ(b.detail, c.expected.detail) << c.what;
  }
}

}  // namespace
}  // namespace orvane
