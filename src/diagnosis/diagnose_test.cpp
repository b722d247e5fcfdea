/*
 * Feeds hand-built pictures through diagnose and compares the complete JSON with golden files, so
 * rule texts, issue order and scoring are checked together. The last case looks at the issue list
 * directly to show what an empty process list changes.
 */
#include "diagnosis/diagnose.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "diagnosis/test_pictures.h"
#include "platform/system_words_testing.h"

namespace orvane {
namespace {

using test::proc;
using test::sample;

// The golden files are written by hand from the rules; compared byte for byte after
// taking their layout away, so key order, integers and ".0" all count. "{system}" stands
// for the name of the system the build runs on.
std::string golden(const std::string& file) {
  std::ifstream in(std::string(ORVANE_TEST_DATA) + "/diagnosis/" + file);
  std::stringstream text;
  text << in.rdbuf();
  // A file that did not open leaves the stream neither good nor at its end. The check does not
  // stop the function, but it names the file before parse throws on the empty text.
  EXPECT_TRUE(in.good() || in.eof()) << file;
  // ordered_json keeps the keys in file order, where the default json type would sort them. dump
  // without an indent then drops the layout.
  return on_this_system(nlohmann::ordered_json::parse(text.str()).dump());
}

// A base machine without a battery and with one healthy drive; tests overwrite the parts they want
// to go wrong.
SystemInfo system_with(std::uint64_t uptime, std::vector<DiskSpace> disks) {
  SystemInfo s;
  s.uptimeSeconds = uptime;
  s.windowsVersion = "Windows 11 Pro (Build 22631)";
  s.disks = std::move(disks);
  s.hardwareStatus.battery = {.status = "unavailable", .chargingState = "unavailable", .acPowerState = "unknown"};
  s.hardwareStatus.diskSmart = {.status = "ok", .disks = {{"Samsung SSD 980", "ok", ""}}, .detail = ""};
  return s;
}

// Machine readings stay clear of their limits: memory is at 37.5 %, C: has 42 % free, the uptime
// is 3 days and one of five startup apps is high impact.
TEST(DiagnoseGolden, HealthyDesktop) {
  const auto result = diagnose(sample(12.5f, 6000, 16000, {.readMbps = 1, .writeMbps = 0.5, .activePct = 0.75}),
                               {proc(3100, "Code.exe", 4.5f, 620), proc(2200, "explorer.exe", 1, 140),
                                proc(4, "System", 0.25f, 0.1)},
                               system_with(259'200, {{"C: (Windows)", 200, 475}}), test::startup_apps(5, 1), 412.75);
  EXPECT_EQ(to_json(result), golden("healthy_desktop.json"));
}

// Many rules fire at once. Memory is at 84.4 % (moderate), C: has 8.4 % free (moderate), reads and
// writes add up to 85.75 MB/s, 13 enabled startup apps give the minor variant, and the uptime is
// 15 full days.
TEST(DiagnoseGolden, StrugglingLaptop) {
  SystemInfo system = system_with(1'300'000, {{"C: (Windows)", 20, 237.5}, {"D: (Data)", 400, 931.5}});
  system.hardwareStatus.battery = {.status = "available", .percentage = 12, .chargingState = "discharging",
                                   .acPowerState = "offline"};
  const std::vector<ProcessEntry> processes = {
      proc(4120, "chrome.exe", 41.25f, 1800, 0.5), proc(1044, "svchost.exe", 22.5f, 60),
      proc(5008, "Teams.exe", 12, 4300),           proc(6100, "SearchIndexer.exe", 8.5f, 90, 9.25),
      proc(4188, "chrome.exe", 6, 1200),           proc(4200, "chrome.exe", 3, 700),
      proc(880, "MsMpEng.exe", 2.5f, 210),         proc(120, "dwm.exe", 1.75f, 95),
      proc(4, "System", 0.5f, 0.1),
  };
  const auto result = diagnose(sample(93.5f, 13500, 16000, {.readMbps = 60.25, .writeMbps = 25.5, .activePct = 42.875}),
                               processes, system, test::startup_apps(13, 1, 2), 1234.5);
  EXPECT_EQ(to_json(result), golden("struggling_laptop.json"));
}

// E: has 9.7 % free, which is the moderate low-disk variant, and the second drive needs attention.
// The empty startup list is passed on as a missing input, not as a machine without startup apps.
TEST(DiagnoseGolden, FailingBackupDiskWithoutStartupInventory) {
  SystemInfo system = system_with(200'000, {{"C: (Windows)", 150, 475}, {"E: (Backup)", 180, 1863}});
  system.hardwareStatus.diskSmart = {.status = "attention",
                                     .disks = {{"Samsung SSD 980", "ok", ""}, {"WDC WD20EZRZ", "attention", ""}},
                                     .detail = "One disk reports a problem."};
  const std::vector<ProcessEntry> processes = {
      proc(700, "svchost.exe", 12, 40),       proc(812, "SecurityHealthService.exe", 9, 30),
      proc(3300, "Code.exe", 5, 900),         proc(930, "SearchHost.exe", 4, 150),
      proc(5120, "steam.exe", 2, 310, 14.5),
  };
  const auto result =
      diagnose(sample(40, 8000, 16000), processes, system, {}, 2048.0);
  EXPECT_EQ(to_json(result), golden("failing_backup_disk.json"));
}

// The uptime is the one reading set here: 700'000 seconds are 8 full days, enough for the minor
// long_uptime variant.
TEST(DiagnoseGolden, CollectorsThatGaveNothing) {
  SystemInfo system;
  system.uptimeSeconds = 700'000;
  const auto result = diagnose(LiveMetrics{}, {}, system, {}, 0.5);
  EXPECT_EQ(to_json(result), golden("collectors_gave_nothing.json"));
}

TEST(Diagnose, WholeListRulesNeedProcesses) {
  // 160 helpers over 5 MB and three background processes at 10 % would fire rules 14 and 15;
  // the same picture without the list fires neither and is judged with confidence 62.
  std::vector<ProcessEntry> crowd;
  for (std::uint32_t pid = 0; pid < 160; ++pid) {
    // All entries use 12 MB, so all 160 count towards the crowd, while just the first three use
    // any CPU.
    crowd.push_back(proc(pid + 10, pid < 3 ? "svchost.exe" : "helper.exe", pid < 3 ? 10.0f : 0.0f, 12));
  }
  // A short uptime, no volumes and three startup apps without high impact keep the other machine
  // rules silent.
  const auto system = system_with(1000, {});
  const auto with = diagnose(sample(30), crowd, system, test::startup_apps(3, 0), 1);
  // The crowd of 160 lies between 150 and 220, so its issue is minor. diagnose adds it before the
  // heavy activity issue, so finding it second shows that the list was sorted.
  ASSERT_EQ(with.issues.size(), 2u);
  EXPECT_EQ(with.issues[0].id, "heavy_background_activity");
  EXPECT_EQ(with.issues[1].id, "many_background_processes");
  const auto without = diagnose(sample(30), {}, system, test::startup_apps(3, 0), 1);
  EXPECT_TRUE(without.issues.empty());
  EXPECT_EQ(without.confidenceScore, 62);
}

}  // namespace
}  // namespace orvane
