// The power_supply class mapped onto Windows' power status fields, over fixture folders.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/linux/power_supply.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A fresh temporary folder in the shape of the power_supply class, deleted when the fixture goes
// out of scope.
struct SysfsFixture {
  fs::path root;
  SysfsFixture() {
    // mkdtemp writes the chosen name over the X's, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "orvane-power-XXXXXX").string();
    root = mkdtemp(pattern.data());
  }
  ~SysfsFixture() {
    // The error_code form keeps a failed clean-up from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  void supply(const std::string& name, std::vector<std::pair<std::string, std::string>> files) {
    fs::create_directories(root / name);
    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // reader runs.
    for (const auto& [file, text] : files) std::ofstream(root / name / file) << text << '\n';
  }
};

TEST(PowerSupply, LaptopOnBattery) {
  SysfsFixture sys;
  sys.supply("AC", {{"type", "Mains"}, {"online", "0"}});
  sys.supply("BAT0", {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "57"},
                      {"energy_now", "30000000"}, {"energy_full", "52000000"}, {"power_now", "10000000"}});
  // Scope Device keeps this one out. If it counted, its status would set the charging flag and so
  // suppress the time left.
  sys.supply("hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"status", "Charging"}, {"capacity", "5"}});
  const auto p = power_status_from_sysfs(sys.root.string());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->acLineStatus, 0);
  EXPECT_EQ(p->batteryFlag, 0);
  EXPECT_EQ(p->batteryLifePercent, 57);
  EXPECT_EQ(p->batteryLifeTime, 10800u);  // 30 Wh at 10 W
  // power_status_from_sysfs does not set this field, so its default shows.
  EXPECT_EQ(p->batteryFullLifeTime, 0xFFFFFFFFu);
}

TEST(PowerSupply, ChargingOnMainsHasNoTimeLeft) {
  SysfsFixture sys;
  sys.supply("ADP1", {{"type", "Mains"}, {"online", "1"}});
  // An offline supply must not undo the online one, in whichever order the folder lists them.
  sys.supply("ucsi-source-psy-USBC000:001", {{"type", "USB"}, {"online", "0"}});
  // There is no capacity file, so the percentage comes from charge: 2000000 / 4000000 is 50. The
  // estimate of 60 seconds must not show up while charging.
  sys.supply("BAT1", {{"type", "Battery"}, {"status", "Charging"}, {"charge_now", "2000000"},
                      {"charge_full", "4000000"}, {"current_now", "1000000"}, {"time_to_empty_now", "60"}});
  const auto p = power_status_from_sysfs(sys.root.string());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->acLineStatus, 1);
  EXPECT_EQ(p->batteryFlag, kBatteryCharging);
  EXPECT_EQ(p->batteryLifePercent, 50);
  EXPECT_EQ(p->batteryLifeTime, 0xFFFFFFFFu);
}

// The pool holds (9 + 1) / (10 + 10) = 50 percent and lasts (9 + 1) / (3 + 2) = 2 hours, or 7200
// seconds.
TEST(PowerSupply, TwoBatteriesAreOnePool) {
  SysfsFixture sys;
  sys.supply("BAT0", {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "90"},
                      {"energy_now", "9"}, {"energy_full", "10"}, {"power_now", "3"}});
  sys.supply("BAT1", {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "10"},
                      {"energy_now", "1"}, {"energy_full", "10"}, {"power_now", "2"}});
  // An absent battery must be left out: its missing figures would leave the energy and power sums
  // without a value.
  sys.supply("BAT2", {{"type", "Battery"}, {"present", "0"}});
  const auto p = power_status_from_sysfs(sys.root.string());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->acLineStatus, 255);  // no mains supply listed: unknown
  EXPECT_EQ(p->batteryLifePercent, 50);
  EXPECT_EQ(p->batteryLifeTime, 7200u);
}

TEST(PowerSupply, AbsurdFiguresStayInRange) {
  SysfsFixture sys;
  // Energy far past full, and sums past 2^64: full, not some wrapped small figure.
  sys.supply("BAT0", {{"type", "Battery"}, {"status", "Discharging"}, {"energy_now", "18446744073709551615"},
                      {"energy_full", "1"}, {"power_now", "18446744073709551615"}});
  // Both the energy and the power sum saturate at 2^64 - 1, so their ratio is one hour, 3600
  // seconds. A wrapped power sum would be 0 and give no time at all.
  sys.supply("BAT1", {{"type", "Battery"}, {"status", "Discharging"}, {"energy_now", "18446744073709551615"},
                      {"energy_full", "1"}, {"power_now", "1"}});
  const auto p = power_status_from_sysfs(sys.root.string());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->batteryLifePercent, 100);
  EXPECT_EQ(p->batteryLifeTime, 3600u);
}

TEST(PowerSupply, BatteryWithoutFiguresAndDesktops) {
  SysfsFixture sys;
  sys.supply("BAT0", {{"type", "Battery"}, {"status", "Unknown"}, {"capacity", "250"}});
  auto p = power_status_from_sysfs(sys.root.string());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->batteryLifePercent, 250);  // capping is the battery record's business
  // With neither energy nor charge figures there is nothing to divide, so the time stays unknown.
  EXPECT_EQ(p->batteryLifeTime, 0xFFFFFFFFu);

  // Mains alone: outside power is known while the battery flag says there is none.
  SysfsFixture desktop;
  desktop.supply("AC", {{"type", "Mains"}, {"online", "1"}});
  p = power_status_from_sysfs(desktop.root.string());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->acLineStatus, 1);
  EXPECT_EQ(p->batteryFlag, kNoSystemBattery);

  // An empty folder still gives a status, with the mains state unknown.
  SysfsFixture empty;
  p = power_status_from_sysfs(empty.root.string());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->acLineStatus, 255);
  EXPECT_EQ(p->batteryFlag, kNoSystemBattery);

  // A folder that cannot be opened gives no status at all, unlike the empty one above.
  EXPECT_FALSE(power_status_from_sysfs((empty.root / "absent").string()));
}

}  // namespace
}  // namespace orvane
