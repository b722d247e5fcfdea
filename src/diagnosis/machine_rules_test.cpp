/*
 * Checks the machine-wide rules at and around their limits and compares complete issues for their
 * text variants. Table rows pair an input with a Fired value of severity and title, and an empty
 * one stands for a rule that stays silent. fired reduces a rule's answer to that form for the
 * limit checks, while expect_issue takes the whole expected issue. on_this_system fills the name
 * of the running system into expected texts, so they follow the platform just as the rules do.
 */
#include "diagnosis/machine_rules.h"

#include <gtest/gtest.h>

#include "diagnosis/test_pictures.h"
#include "platform/system_words_testing.h"

namespace orvane {
namespace {

using test::Fired;
using test::expect_issue;
using test::fired;
using test::sample;

// The rows go down through both limits, 90 and 75. The two readings that end in an exact half
// round in different directions: 89.5 goes up to 90 and 76.5 goes down to 76, since both results
// are even. The severity follows the raw value, so 89.5 stays moderate.
TEST(HighCpu, Thresholds) {
  struct Row {
    float cpu;
    Fired want;
  };
  const Row rows[] = {
      {100, {"severe", "CPU is very busy at 100%."}},
      {90, {"severe", "CPU is very busy at 90%."}},
      {89.6f, {"moderate", "CPU is working hard at 90%."}},
      {89.5f, {"moderate", "CPU is working hard at 90%."}},
      {76.5f, {"moderate", "CPU is working hard at 76%."}},  // an exact half goes to the even neighbour
      {75, {"moderate", "CPU is working hard at 75%."}},
      {74.9f, {}},
      {0, {}},
  };
  // The loop reports failures from one line, so the reading is streamed into the message to show
  // which row failed.
  for (const auto& row : rows) EXPECT_EQ(fired(high_cpu_issue(sample(row.cpu))), row.want) << row.cpu;
}

// Both readings lie away from the limits, so a change to a text fails here without a limit being
// involved.
TEST(HighCpu, VariantTexts) {
  expect_issue(high_cpu_issue(sample(97.2f)),
               {.id = "high_cpu",
                .title = "CPU is very busy at 97%.",
                .severity = "severe",
                .explanation = "Your processor is close to maxed out right now.",
                .whyItMatters =
                    "When CPU is saturated, clicks, typing, app switching, and browser tabs all wait their turn.",
                .recommendedAction = "Close or pause the top CPU-heavy apps shown below, then wait a few seconds for "
                                     "the CPU graph to settle.",
                .estimatedImprovement = "Major responsiveness improvement",
                .confidenceScore = 92,
                .impactPoints = 18});
  // 80 is inside the moderate band, which runs from 75 to just below 90.
  expect_issue(high_cpu_issue(sample(80)),
               {.id = "high_cpu",
                .title = "CPU is working hard at 80%.",
                .severity = "moderate",
                .explanation = "Your processor is busy enough that the PC may feel less responsive.",
                .whyItMatters = "Sustained CPU load makes foreground apps compete with background work.",
                .recommendedAction = "Close or pause the busiest CPU process if you are not actively using it.",
                .estimatedImprovement = "Noticeable responsiveness improvement",
                .confidenceScore = 88,
                .impactPoints = 11});
}

TEST(HighRam, Thresholds) {
  struct Row {
    double usedMb;
    double totalMb;
    Fired want;
  };
  const Row rows[] = {
      {7360, 8000, {"severe", "Memory is almost full at 92%."}},
      {7359.9, 8000, {"moderate", "Memory is getting tight at 92%."}},
      {6400, 8000, {"moderate", "Memory is getting tight at 80%."}},
      {6399.9, 8000, {}},
      {0, 0, {}},
      {4096, 0, {}},  // no total: the rule stays silent
  };
  // The row with two zeros would divide 0 by 0 without the rule's check of the total.
  for (const auto& row : rows) {
    EXPECT_EQ(fired(high_ram_issue(sample(10, row.usedMb, row.totalMb))), row.want) << row.usedMb;
  }
}

// The moderate case sits right on its limit of 80 %, and its total of 8000 MB divided by 1024
// prints as 7.8 GB.
TEST(HighRam, VariantTexts) {
  // 6400 MB is 6.25 GB: the half goes to the even 6.2.
  expect_issue(high_ram_issue(sample(10, 6400, 8000)),
               {.id = "high_ram",
                .title = "Memory is getting tight at 80%.",
                .severity = "moderate",
                .explanation = on_this_system("{system} is using 6.2 GB of 7.8 GB RAM."),
                .whyItMatters = "High memory pressure leaves less room for new apps and browser tabs.",
                .recommendedAction = "Close memory-heavy apps or trim browser tabs before opening more work.",
                .estimatedImprovement = "Moderate responsiveness improvement",
                .confidenceScore = 90,
                .impactPoints = 10});
  // 15800 of 16384 MB is 96.4 %, which the title rounds to 96%. The explanation shows the same
  // amounts as 15.4 GB of 16.0 GB.
  expect_issue(high_ram_issue(sample(10, 15800, 16384)),
               {.id = "high_ram",
                .title = "Memory is almost full at 96%.",
                .severity = "severe",
                .explanation = on_this_system("{system} is using 15.4 GB of 16.0 GB RAM."),
                .whyItMatters = on_this_system("When RAM runs out, {system} leans on the disk, which can make everything feel sticky."),
                .recommendedAction =
                    "Close the largest memory users first, especially browser tabs or apps you are not using.",
                .estimatedImprovement = "Major slowdown reduction",
                .confidenceScore = 94,
                .impactPoints = 18});
}

// The first row fires through activePct alone, with 79.9 MB/s just under the throughput limit. The
// second fires through throughput alone, with no activity. The third stays just under both limits,
// which shows that two near misses do not add up to an issue.
TEST(HighDiskThroughput, EitherSignalFires) {
  struct Row {
    DiskThroughput disk;
    Fired want;
  };
  const Row rows[] = {
      {{.readMbps = 40, .writeMbps = 39.9, .activePct = 75}, {"moderate", "Disk activity is high at 79.9 MB/s."}},
      {{.readMbps = 80, .writeMbps = 0, .activePct = 0}, {"moderate", "Disk activity is high at 80.0 MB/s."}},
      {{.readMbps = 40, .writeMbps = 39.9, .activePct = 74.9}, {}},
      {{}, {}},
  };
  // CPU and memory are fixed filler here, as the rule reads only the disk part of the sample.
  for (const auto& row : rows) {
    EXPECT_EQ(fired(high_disk_throughput_issue(sample(10, 4096, 16384, row.disk))), row.want) << row.disk.readMbps;
  }
  // Reads and writes add up to 85.75 MB/s. The total rounds to 85.8 and the reads of 60.25 to
  // 60.2, each to its even digit, so the printed parts add up to 85.7 while the title says 85.8.
  expect_issue(high_disk_throughput_issue(sample(10, 4096, 16384, {.readMbps = 60.25, .writeMbps = 25.5})),
               {.id = "high_disk_throughput",
                .title = "Disk activity is high at 85.8 MB/s.",
                .severity = "moderate",
                .explanation = "Orvane sees 60.2 MB/s reads and 25.5 MB/s writes.",
                .whyItMatters = "Heavy disk I/O can make app launches, file browsing, and virtual memory feel slow.",
                .recommendedAction =
                    "Let large copies, updates, scans, or game downloads finish before judging performance.",
                .estimatedImprovement = "Noticeable improvement once disk activity settles",
                .confidenceScore = 82,
                .impactPoints = 10});
}

// C: is under both severe limits. E: has 6.7 % free and is severe only because 4 GB is under 5 GB,
// while F: has exactly 5 GB and is severe only by its share. H: at 11.9 % is just inside the
// moderate band and I: at 12 % just outside. The last two rows have a zero and a negative total,
// for which the rule must give nothing.
TEST(LowDisk, ThresholdsAndTargets) {
  struct Row {
    DiskSpace volume;
    Fired want;
    // Checked separately because Fired holds only severity and title. In severe rows it contains a
    // computed target: a tenth of 500 GB is 50 and of 200 GB is 20, while a tenth of 60 GB is
    // raised to the minimum of 10.
    std::string action;
  };
  const Row rows[] = {
      {{"D:", 30, 500}, {"moderate", "D: is getting low on free space."}, "Move or delete files on D: until at least 12% is free."},
      {{"C: (Windows)", 4.9, 500}, {"severe", "C: (Windows) is almost full."}, "Free at least 50 GB on C: (Windows)."},
      {{"E:", 4, 60}, {"severe", "E: is almost full."}, "Free at least 10 GB on E:."},
      {{"F:", 5, 200}, {"severe", "F: is almost full."}, "Free at least 20 GB on F:."},  // 2.5 % free
      {{"G:", 6, 100}, {"moderate", "G: is getting low on free space."}, "Move or delete files on G: until at least 12% is free."},
      {{"H:", 11.9, 100}, {"moderate", "H: is getting low on free space."}, "Move or delete files on H: until at least 12% is free."},
      {{"I:", 12, 100}, {}, ""},
      {{"J:", 0, 0}, {}, ""},
      {{"K:", 1, -5}, {}, ""},
  };
  for (const auto& row : rows) {
    const auto issue = low_disk_issue(row.volume);
    EXPECT_EQ(fired(issue), row.want) << row.volume.name;
    // Silent rows have no issue to look into. EXPECT_EQ does not stop the test, so this check also
    // keeps an unexpected empty answer from being dereferenced.
    if (issue) {
      // The volume name goes into the id unchanged, with its colon, spaces and brackets.
      EXPECT_EQ(issue->id, "low_disk_" + row.volume.name);
      EXPECT_EQ(issue->recommendedAction, row.action);
    }
  }
}

// The severe case has 0.45 % free on a volume of 1000 GB, so the target is a tenth of it, 100 GB.
TEST(LowDisk, VariantTexts) {
  // 4.5 GB free is written as 4 (the half goes to the even neighbour).
  expect_issue(low_disk_issue({"C: (Windows)", 4.5, 1000}),
               {.id = "low_disk_C: (Windows)",
                .title = "C: (Windows) is almost full.",
                .severity = "severe",
                .explanation = "Only 4 GB is free out of 1000 GB.",
                .whyItMatters = on_this_system("{system} and apps need free space for updates, caches, temp files, and virtual memory."),
                .recommendedAction = "Free at least 100 GB on C: (Windows).",
                .estimatedImprovement = "Large stability and update reliability improvement",
                .confidenceScore = 94,
                .impactPoints = 16});
  // 30 of 500 GB is 6 %, above the severe limit of 5 %. This variant prints the share as well as
  // the two sizes.
  expect_issue(low_disk_issue({"D:", 30, 500}),
               {.id = "low_disk_D:",
                .title = "D: is getting low on free space.",
                .severity = "moderate",
                .explanation = "30 GB is free out of 500 GB (6%).",
                .whyItMatters = "Low free space can slow updates, indexing, downloads, and paging.",
                .recommendedAction = "Move or delete files on D: until at least 12% is free.",
                .estimatedImprovement = "Moderate stability improvement",
                .confidenceScore = 90,
                .impactPoints = 9});
}

// The first two rows are the ends of the firing range, 15 and 0. Each later row breaks exactly one
// condition: the charge is 16, AC is online, AC is unknown, the percentage is missing, or the
// battery is unavailable. If the rule lost one of its conditions, the matching row would fail.
TEST(BatteryLow, OnlyOnBatteryAtFifteenOrLess) {
  struct Row {
    const char* status;
    const char* ac;
    // An empty value means that the charge is not known, which differs from 0: the row with 0
    // fires and the row without a value does not.
    std::optional<std::uint8_t> percentage;
    bool fires;
  };
  const Row rows[] = {
      {"available", "offline", 15, true},   {"available", "offline", 0, true},
      {"available", "offline", 16, false},  {"available", "online", 10, false},
      {"available", "unknown", 10, false},  {"available", "offline", std::nullopt, false},
      {"unavailable", "offline", 5, false},
  };
  for (const auto& row : rows) {
    BatteryStatus battery{.status = row.status, .percentage = row.percentage, .acPowerState = row.ac};
    EXPECT_EQ(battery_low_issue(battery).has_value(), row.fires) << row.status << ' ' << row.ac;
  }
  // chargingState is left out because the rule does not read it; the AC state alone says whether
  // the PC is plugged in.
  expect_issue(battery_low_issue({.status = "available", .percentage = 15, .acPowerState = "offline"}),
               {.id = "battery_low",
                .title = "Battery is running low.",
                .severity = "minor",
                .explanation = on_this_system("{system} reports low battery while the PC is not on AC power."),
                .whyItMatters = "Low battery can trigger power-saving behavior and sudden sleep or shutdown.",
                .recommendedAction = "Plug in AC power before running heavy work or updates.",
                .estimatedImprovement = "Avoids power-related interruption",
                .confidenceScore = 92,
                .impactPoints = 5});
}

// Two of three drives are flagged. Their names must appear in list order with a comma between
// them, and the healthy drive must not be named.
TEST(DiskHealth, NamesTheDisksThatNeedAttention) {
  const DiskHealth health{.status = "attention",
                          .disks = {{"Samsung SSD 860", "ok", ""},
                                    {"WDC WD20EZRZ", "attention", ""},
                                    {"ST1000LM035", "attention", ""}},
                          .detail = "One or more disks report a problem."};
  expect_issue(disk_health_issue(health),
               {.id = "disk_health_attention",
                .title = "Disk health needs attention.",
                .severity = "severe",
                .explanation = on_this_system("{system} reports attention status for: WDC WD20EZRZ, ST1000LM035."),
                .whyItMatters =
                    "A failing or degraded drive can cause freezes, file corruption, failed updates, and data loss.",
                .recommendedAction =
                    "Back up important files and inspect the drive with the manufacturer's diagnostic tool.",
                .estimatedImprovement = "Improves data safety and prevents surprise failure",
                .confidenceScore = 86,
                .impactPoints = 18});

  // The overall status asks for attention but no single drive does, so there is no name to print
  // and the explanation must be the detail text, unchanged.
  const DiskHealth unnamed{.status = "attention", .disks = {{"Disk 0", "ok", ""}}, .detail = "Status is Pred Fail."};
  EXPECT_EQ(disk_health_issue(unnamed)->explanation, "Status is Pred Fail.");

  // The opposite case: one drive is flagged while the overall status is ok. The overall status
  // decides, so the rule must stay silent.
  const DiskHealth ok{.status = "ok", .disks = {{"Disk 0", "attention", ""}}, .detail = ""};
  EXPECT_FALSE(disk_health_issue(ok));
  EXPECT_FALSE(disk_health_issue({.status = "unknown"}));
}

// The rows hold the counts next to each limit: 11 and 12 enabled or 2 and 3 high for the minor
// variant, 19 and 20 enabled or 4 and 5 high for the moderate one. The other count is kept under
// its own limit in the firing rows, so each of the two signals is seen to work alone.
TEST(TooManyStartupApps, Thresholds) {
  struct Row {
    int enabled;
    // High-impact apps among the enabled ones, not in addition to them: 5 enabled with 5 high
    // gives a title that counts 5.
    int enabledHigh;
    int disabledHigh;
    Fired want;
    // The two variants phrase the high-impact count differently, so this also shows which text was
    // used.
    std::string explanation;
  };
  const Row rows[] = {
      {12, 0, 0, {"minor", "12 startup apps are enabled."}, "0 of them are high impact."},
      {11, 3, 0, {"minor", "11 startup apps are enabled."}, "3 of them are high impact."},
      {20, 0, 0, {"moderate", "20 startup apps are enabled."}, "0 enabled startup apps are marked high impact."},
      {5, 5, 0, {"moderate", "5 startup apps are enabled."}, "5 enabled startup apps are marked high impact."},
      {19, 4, 0, {"minor", "19 startup apps are enabled."}, "4 of them are high impact."},
      {11, 2, 0, {}, ""},
      {11, 2, 10, {}, ""},  // disabled apps do not count
      {0, 0, 0, {}, ""},
  };
  for (const auto& row : rows) {
    const auto issue = too_many_startup_apps_issue(test::startup_apps(row.enabled, row.enabledHigh, row.disabledHigh));
    EXPECT_EQ(fired(issue), row.want) << row.enabled << '/' << row.enabledHigh;
    if (issue) {
      EXPECT_EQ(issue->explanation, row.explanation);
    }
  }
  // "High" is not "high".
  auto apps = test::startup_apps(11, 2);
  // Eleven enabled apps with two high ones are the largest silent pair, so a third high one would
  // fire the minor variant. The capitalised value must not be counted as that third one.
  apps[5].impact = "High";
  EXPECT_FALSE(too_many_startup_apps_issue(apps));

  // One high-impact app is far below the limit of 5, so the 20 enabled apps alone make this
  // moderate.
  expect_issue(too_many_startup_apps_issue(test::startup_apps(20, 1)),
               {.id = "too_many_startup_apps",
                .title = "20 startup apps are enabled.",
                .severity = "moderate",
                .explanation = "1 enabled startup apps are marked high impact.",
                .whyItMatters = "Startup apps compete for CPU, disk, and network right after sign-in.",
                .recommendedAction = "Disable high-impact startup apps you do not need immediately after signing in.",
                .estimatedImprovement = "Faster sign-in and less background load",
                .confidenceScore = 86,
                .impactPoints = 11});
  // Twelve is the first count that fires, and with no high-impact apps the explanation still
  // states the 0.
  expect_issue(too_many_startup_apps_issue(test::startup_apps(12, 0)),
               {.id = "too_many_startup_apps",
                .title = "12 startup apps are enabled.",
                .severity = "minor",
                .explanation = "0 of them are high impact.",
                .whyItMatters = "Even small startup apps add up and can make the first few minutes feel sluggish.",
                .recommendedAction = "Review Startup Apps and disable launchers you can open manually.",
                .estimatedImprovement = "Small to moderate startup improvement",
                .confidenceScore = 82,
                .impactPoints = 6});
}

// 604'800 seconds are 7 days and 1'209'600 are 14. The rows take the second before each limit and
// the limit itself, which shows that both are inclusive. The row for 100 days shows that the
// moderate variant has no upper end.
TEST(LongUptime, Thresholds) {
  struct Row {
    std::uint64_t seconds;
    Fired want;
  };
  const Row rows[] = {
      {604'799, {}},
      {604'800, {"minor", "Your PC has been running for 7 days."}},
      {1'209'599, {"minor", "Your PC has been running for 13 days."}},
      {1'209'600, {"moderate", "Your PC has been running for 14 days."}},
      {8'640'000, {"moderate", "Your PC has been running for 100 days."}},
      {0, {}},
  };
  for (const auto& row : rows) EXPECT_EQ(fired(long_uptime_issue(row.seconds)), row.want) << row.seconds;

  // 1'300'000 seconds are 15.05 days; the title drops the fraction and says 15.
  expect_issue(long_uptime_issue(1'300'000),
               {.id = "long_uptime",
                .title = "Your PC has been running for 15 days.",
                .severity = "moderate",
                .explanation = "Long uptimes let driver glitches, app leaks, and pending updates accumulate.",
                .whyItMatters = on_this_system("A restart clears stuck background work and gives {system} a clean baseline."),
                .recommendedAction = "Restart your PC when you have a good stopping point.",
                .estimatedImprovement = "Often improves stability and memory use",
                .confidenceScore = 84,
                .impactPoints = 8});
  // 700'000 seconds are 8.1 days, between the two limits, so the minor text appears with 8 days.
  expect_issue(long_uptime_issue(700'000),
               {.id = "long_uptime",
                .title = "Your PC has been running for 8 days.",
                .severity = "minor",
                .explanation = "A weekly restart helps clear small glitches before they stack up.",
                .whyItMatters = "Pending updates and background services often settle after a restart.",
                .recommendedAction = "Restart your PC soon, especially if it feels slower than usual.",
                .estimatedImprovement = "Small stability improvement",
                .confidenceScore = 78,
                .impactPoints = 4});
}

TEST(ManyBackgroundProcesses, CountsOnlyThoseAboveFiveMb) {
  // Builds entries on both sides of the size limit: those at 5.01 MB count and those at exactly 5
  // MB do not. The entries at 5 MB share one pid, which makes no difference because the rule looks
  // only at ramMb.
  const auto crowd = [](int above, int atFive) {
    std::vector<ProcessEntry> list;
    for (int i = 0; i < above; ++i) list.push_back(test::proc(static_cast<std::uint32_t>(i), "helper.exe", 0, 5.01));
    for (int i = 0; i < atFive; ++i) list.push_back(test::proc(9000, "tiny.exe", 0, 5));
    return list;
  };
  struct Row {
    int above;
    int atFive;
    Fired want;
  };
  // The extra entry at 5 MB proves the strict comparison twice. In the first row the title must
  // say 150 although the list has 151 entries, and in the second the rule must stay silent
  // although the list has 150.
  const Row rows[] = {
      {150, 1, {"minor", "150 background processes are active."}},
      {149, 1, {}},
      {219, 0, {"minor", "219 background processes are active."}},
      {220, 0, {"moderate", "220 background processes are active."}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(fired(many_background_processes_issue(crowd(row.above, row.atFive))), row.want) << row.above;
  }
  // Exactly 150 counted entries, the smallest crowd that gives the minor text.
  expect_issue(many_background_processes_issue(crowd(150, 0)),
               {.id = "many_background_processes",
                .title = "150 background processes are active.",
                .severity = "minor",
                .explanation = "The PC has a large number of helpers and services running.",
                .whyItMatters = "Each process may be small, but together they reduce headroom.",
                .recommendedAction = "Use Startup Apps to trim nonessential launchers.",
                .estimatedImprovement = "Small background-load reduction",
                .confidenceScore = 74,
                .impactPoints = 5});
  // 230 entries are past the limit of 220, so the moderate text and its higher impact points are
  // expected.
  expect_issue(many_background_processes_issue(crowd(230, 0)),
               {.id = "many_background_processes",
                .title = "230 background processes are active.",
                .severity = "moderate",
                .explanation = "The process list is unusually crowded.",
                .whyItMatters = "Many small helpers can add up to steady CPU, memory, and disk pressure.",
                .recommendedAction =
                    "Review startup apps and close launchers, tray apps, and helpers you do not need today.",
                .estimatedImprovement = "Moderate background-load reduction",
                .confidenceScore = 78,
                .impactPoints = 9});
}

}  // namespace
}  // namespace orvane
