// The shared rules fill the system's slot with Windows' own words, so the Windows build's
// sentences stay exactly as they always were.
#include "platform/system_words.h"

#include <gtest/gtest.h>

#include "health/battery.h"
#include "health/health_warnings.h"
#include "health/security_checks.h"

namespace orvane {
namespace {

TEST(SystemWordsWindows, SentencesKeepTheirWindowsWording) {
  EXPECT_EQ(battery_from_power_status(std::nullopt).detail, "Windows power status API was unavailable.");
  // A default PowerStatus leads to the no-battery sentence, while nullopt above stands for a power
  // status that could not be had at all.
  PowerStatus desktop;
  EXPECT_EQ(battery_from_power_status(desktop).detail,
            "Windows reports no system battery. This is normal for most desktops.");
  // Flag 0 with 50 percent turns the same struct into a battery reading, so the sentence now names
  // the call it came from.
  desktop.batteryFlag = 0;
  desktop.batteryLifePercent = 50;
  EXPECT_EQ(battery_from_power_status(desktop).detail,
            "Read from Windows GetSystemPowerStatus. No power settings were changed.");
  EXPECT_EQ(security_status_from(std::nullopt, false).detail,
            "Orvane could not read Windows Defender status without additional Security Center integration.");
  // Both readers give nothing in this build, so the shared rules get no firewall or update facts
  // from them.
  EXPECT_FALSE(read_firewall_facts());
  EXPECT_FALSE(read_update_facts());
  HardwareStatus none;
  // With the disk status ok, the hardware argument adds no warning, and the titles compared below
  // come from the three attention statuses.
  none.diskSmart.status = "ok";
  std::vector<std::string> titles;
  for (const auto& w : status_warnings({"attention"}, {"attention"}, {"attention"}, none)) titles.push_back(w.title);
  // Comparing whole vectors also fixes the order: security, firewall, update, as the arguments are
  // passed.
  EXPECT_EQ(titles, (std::vector<std::string>{"Windows Security needs attention", "Windows Firewall needs attention",
                                               "Windows Update needs attention"}));
  // Without version facts the text falls back to the bare system name.
  EXPECT_EQ(windows_version_text({}), "Windows");
  EXPECT_EQ(system_words().cpuTemperatureUnavailable,
            "CPU temperature is unavailable in this release unless Windows exposes a safe non-admin sensor path. No "
            "sensor driver or admin-only query is used.");
  EXPECT_EQ(system_words().fanUnavailable,
            "Fan speed is unavailable unless the hardware exposes it through a safe public Windows sensor interface.");
}

}  // namespace
}  // namespace orvane
