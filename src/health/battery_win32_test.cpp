// The battery record from Windows' own power status (run under Wine).
#include "health/battery.h"

#include <gtest/gtest.h>

#include "platform/power_status.h"

namespace orvane {
namespace {

TEST(WindowsSources, PowerStatusAsWindowsReportsIt) {
  const auto power = read_power_status();
  ASSERT_TRUE(power);
  const auto battery = battery_from_power_status(power);
  // Whatever Windows reports, the record follows the no-battery bit.
  EXPECT_EQ(battery.status, (power->batteryFlag & kNoSystemBattery) ? "unavailable" : "available");
  EXPECT_NE(battery.detail, "Windows power status API was unavailable.");
}

}  // namespace
}  // namespace orvane
