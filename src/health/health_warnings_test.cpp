/*
 * Checks the warning rules at their limits, mostly with tables of readings and the full text
 * expected for each. Warnings are flattened to one line by describe, so one comparison covers
 * severity, title, detail and the absence of a warning. Expected texts that name the system go
 * through on_this_system or system_words(), and so follow the wording the code under test uses.
 * The tests build their records in memory and share nothing but constants and helpers.
 */
#include "health/health_warnings.h"
#include "platform/system_words_testing.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// An integer, unlike the double of the same name in the code under test, so that table sizes are
// whole byte counts.
constexpr std::uint64_t kGiB = 1ull << 30;

// An empty optional becomes "none", which lets a table row expect silence in the same way as a
// warning.
std::string describe(const std::optional<HealthWarning>& w) {
  return w ? w->severity + " | " + w->title + " | " + w->detail : "none";
}

// Pairs of rows sit on and just past each limit: exactly 85 % is silent and 85.1 % warns, exactly
// 92 % is still the milder warning and 92.1 % is critical.
TEST(HealthWarnings, MemoryThresholdsAtTheirEdges) {
  const std::string critical = "critical | Memory is almost full | ";
  const std::string warning = "warning | Memory is running low | ";
  const std::string crash = "% of your RAM is in use. Apps may freeze or crash — close some programs or browser tabs.";
  const std::string slow = "% of your RAM is in use. Your PC may start feeling slow — closing unused apps will help.";
  struct Case {
    std::uint64_t total, available;
    std::string expected;
  };
  // Totals of 1000 bytes allow steps of a tenth of a percent: 149 available leaves 851 used, which
  // is 85.1 %. The rows at 92.5 and 93.5 fix the rounding of halves in the text.
  const std::vector<Case> cases = {
      {0, 0, "none"},
      {100 * kGiB, 8 * kGiB, warning + "92" + slow},             // exactly 92 %
      {25 * kGiB, 2 * kGiB, warning + "92" + slow},              // 92 % of a real size
      {100 * kGiB, 15 * kGiB, "none"},                           // exactly 85 %
      {1000, 149, warning + "85" + slow},                        // 85.1 %
      {1000, 79, critical + "92" + crash},                       // 92.1 %
      {1000, 75, critical + "92" + crash},                       // 92.5 goes to the even 92
      {1000, 65, critical + "94" + crash},                       // 93.5 goes to the even 94
      {1000, 0, critical + "100" + crash},
      {1000, 5000, "none"},                                      // more available than total
  };
  for (const auto& c : cases) {
    // The streamed total and available sizes tell which row failed.
    EXPECT_EQ(describe(memory_warning({c.total, c.available})), c.expected) << c.total << " " << c.available;
  }
}

// Covers both free-space limits, the stripping of the mount point, the label in the name and the
// rounding in the text.
TEST(HealthWarnings, VolumesByFreeSpace) {
  // The shared endings begin right after the last number of the message, so a row spells out just
  // the drive and its figures.
  const std::string roomy =
      on_this_system(" GB. {system} needs breathing room — delete files you no longer need or move them to another drive.");
  const std::string slow = on_this_system("%). {system} and apps slow down when a drive is nearly full.");
  struct Case {
    Volume volume;
    std::string name;
    std::string warning;
  };
  // Takes fractions such as 4.9 and cuts the product down to whole bytes.
  const auto gb = [](double g) { return static_cast<std::uint64_t>(g * static_cast<double>(kGiB)); };
  // Some rows look surprising. I: has 83 % free but is critical, as 2.5 GB is under 5. J: has 45
  // GB free but is critical at 4.5 %. The row for "/" warns at 11.5 % although its text rounds
  // that to 12, the limit itself. D: ends in two backslashes, and both must go.
  const std::vector<Case> cases = {
      {{"C:\\", "Windows", gb(2000), gb(4.9)}, "C: (Windows)",
       "critical | C: drive is almost full | Only 5 GB free of 2000" + roomy},
      {{"D:\\\\", "", gb(1000), gb(100)}, "D:",
       "warning | D: drive is getting full | 100 GB free of 1000 GB (about 10" + slow},
      {{"E:\\", "", gb(1000), gb(130)}, "E:", "none"},
      {{"F:\\", "", gb(1000), gb(120)}, "F:", "none"},  // exactly 12 %
      {{"G:\\", "", gb(10), gb(5)}, "G:", "none"},       // exactly 5 GB and 50 %
      {{"H:\\", "", gb(200), gb(4.5)}, "H:", "critical | H: drive is almost full | Only 4 GB free of 200" + roomy},
      {{"I:\\", "", gb(3), gb(2.5)}, "I:", "critical | I: drive is almost full | Only 2 GB free of 3" + roomy},
      {{"J:\\", "", gb(1000), gb(45)}, "J:", "critical | J: drive is almost full | Only 45 GB free of 1000" + roomy},
      {{"M:\\", "", gb(1000), gb(105)}, "M:", "warning | M: drive is getting full | 105 GB free of 1000 GB (about 10" + slow},
      {{"/home", "data", gb(1), gb(0.5)}, "/home (data)", "critical | /home drive is almost full | Only 0 GB free of 1" + roomy},
      {{"/", "", gb(1000), gb(115)}, "/", "warning | / drive is getting full | 115 GB free of 1000 GB (about 12" + slow},
  };
  for (const auto& c : cases) {
    const auto check = check_volume(c.volume);
    // An assertion that stops the test, because the next lines dereference the entry.
    ASSERT_TRUE(check.space) << c.name;
    EXPECT_EQ(check.space->name, c.name);
    // The sizes must arrive unrounded, unlike the whole numbers in the messages.
    EXPECT_DOUBLE_EQ(check.space->totalGb, static_cast<double>(c.volume.totalBytes) / static_cast<double>(kGiB));
    EXPECT_DOUBLE_EQ(check.space->freeGb, static_cast<double>(c.volume.availableBytes) / static_cast<double>(kGiB));
    EXPECT_EQ(describe(check.warning), c.warning) << c.name;
  }
  // Half a GiB with nothing free would be critical if the size check did not come first.
  const auto small = check_volume({"K:\\", "", kGiB / 2, 0});
  EXPECT_FALSE(small.space);
  EXPECT_FALSE(small.warning);
  // Exactly one GiB is large enough to be listed.
  EXPECT_TRUE(check_volume({"L:\\", "", kGiB, kGiB}).space);
}

// Tests each limit and one second past it. Exactly two weeks still gives the milder one-week
// message.
TEST(HealthWarnings, UptimeEdges) {
  const std::string info = on_this_system(
      "info | Consider a restart soon | Your PC has been running for over a week. An occasional restart keeps "
      "{system} updates applied and things feeling fresh.");
  const std::string warning = "warning | Your PC hasn't restarted in over two weeks | Long stretches without a restart "
                              "let small glitches and memory leaks pile up. A restart takes a minute and often fixes "
                              "slowdowns.";
  EXPECT_EQ(describe(uptime_warning(604'800)), "none");
  EXPECT_EQ(describe(uptime_warning(604'801)), info);
  EXPECT_EQ(describe(uptime_warning(1'209'600)), info);
  EXPECT_EQ(describe(uptime_warning(1'209'601)), warning);
}

// Disk health is set to "ok" so that a warning from the result can come from the battery alone.
HardwareStatus hardware_with_battery(const char* status, const char* ac, std::optional<std::uint8_t> percent,
                                     const char* charging = "discharging") {
  HardwareStatus h;
  // The initialisation goes by position, and the record holds the charging state before the AC
  // state, the reverse of the parameter order. Both are texts, so swapping them would still
  // compile.
  h.battery = {status, percent, charging, ac, std::nullopt, ""};
  h.diskSmart.status = "ok";
  return h;
}

// Puts all five sources into their warning state at once, with the battery exactly at its limit of
// 15 %.
TEST(HealthWarnings, StatusWarningsInOrderWithTheRecordsDetails) {
  HardwareStatus h = hardware_with_battery("available", "offline", 15);
  h.diskSmart = {"attention", {}, "disk detail"};
  const auto all = status_warnings({"attention", "", std::nullopt, "security detail"},
                                   {"attention", {}, {}, {}, "firewall detail"},
                                   {"attention", true, {}, "update detail"}, h);
  std::vector<std::string> got;
  for (const auto& w : all) got.push_back(describe(w));
  // Comparing whole lists checks the order and also that nothing extra was added.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "critical | " + std::string(system_words().securityCheck) + " needs attention | security detail",
                     "warning | " + std::string(system_words().firewallCheck) + " needs attention | firewall detail",
                     "info | " + std::string(system_words().updateCheck) + " needs attention | update detail",
                     "critical | Disk health needs attention | disk detail",
                     on_this_system("warning | Battery is running low | {system} reports low battery while AC power is offline."),
                 }));
  // An "unknown" firewall and a battery one point above the limit must both stay silent.
  EXPECT_TRUE(status_warnings({"ok"}, {"unknown"}, {"ok"}, hardware_with_battery("available", "offline", 16)).empty());
  // This and the next three lines keep the charge low or missing and break one battery condition
  // each: AC online, AC unknown, no percentage, and battery unavailable.
  EXPECT_TRUE(status_warnings({"ok"}, {"ok"}, {"ok"}, hardware_with_battery("available", "online", 5)).empty());
  EXPECT_TRUE(status_warnings({"ok"}, {"ok"}, {"ok"}, hardware_with_battery("available", "unknown", 5)).empty());
  EXPECT_TRUE(status_warnings({"ok"}, {"ok"}, {"ok"}, hardware_with_battery("available", "offline", std::nullopt)).empty());
  EXPECT_TRUE(status_warnings({"ok"}, {"ok"}, {"ok"}, hardware_with_battery("unavailable", "offline", 5)).empty());
}

// The brief is independent of the low-battery warning, so values on both sides of 15 % and both AC
// states must yield one.
TEST(HealthWarnings, BatteryBrief) {
  for (const char* ac : {"offline", "online"}) {
    for (std::uint8_t percent : {std::uint8_t{15}, std::uint8_t{16}}) {
      const auto brief = battery_brief(hardware_with_battery("available", ac, percent).battery);
      ASSERT_TRUE(brief);
      EXPECT_EQ(brief->percent, percent);
      EXPECT_FALSE(brief->charging);
    }
  }
  // Charging is true just for the exact text "charging"; "notCharging" must not match as a part of
  // it.
  EXPECT_TRUE(battery_brief(hardware_with_battery("available", "online", 40, "charging").battery)->charging);
  EXPECT_FALSE(battery_brief(hardware_with_battery("available", "online", 40, "notCharging").battery)->charging);
  // Either an unavailable battery or a missing percentage is enough to give no brief.
  EXPECT_FALSE(battery_brief(hardware_with_battery("unavailable", "online", std::nullopt, "unavailable").battery));
  EXPECT_FALSE(battery_brief(hardware_with_battery("available", "online", std::nullopt).battery));
}

// Covers the fallback without a name, the correction of the product name and builds that are not
// plain numbers.
TEST(HealthWarnings, WindowsVersionText) {
  struct Case {
    OsVersion version;
    const char* expected;
  };
  // Builds 21999 and 22000 lie on either side of the correction. The server row shows that a name
  // without "Windows 10 " keeps its wording, and the last row that a dotted kernel version is
  // shown unchanged.
  const std::vector<Case> cases = {
      {{std::nullopt, "22631"}, "{system}"},
      {{"Windows 10 Pro", std::nullopt}, "Windows 10 Pro"},
      {{"Windows 10 Pro", "22631"}, "Windows 11 Pro (Build 22631)"},
      {{"Windows 10 Pro", "22000"}, "Windows 11 Pro (Build 22000)"},
      {{"Windows 10 Pro", "21999"}, "Windows 10 Pro (Build 21999)"},
      {{"Windows 10", "22631"}, "Windows 10 (Build 22631)"},  // no blank after the 10
      {{"Windows 10 Home", "19045x"}, "Windows 10 Home (Build 19045x)"},
      {{"Windows Server 2022 Datacenter", "20348"}, "Windows Server 2022 Datacenter (Build 20348)"},
      {{"Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64"}, "Debian GNU/Linux 12 (bookworm) (Build 6.1.0-18-amd64)"},
  };
  for (const auto& c : cases) EXPECT_EQ(windows_version_text(c.version), on_this_system(c.expected));
}

}  // namespace
}  // namespace orvane
