/*
 * Compares machine-wide readings with fixed limits and writes the issue texts for those that cross
 * them. Below its limits a rule returns an empty optional. Where there are two variants, the
 * stronger limit must be tested first, because a value that reaches it also passes the weaker one.
 * Limits are applied to the raw readings and rounding happens only in the texts, so a title can
 * show a limit that was not reached. The rules share no changing state, so the order in which
 * diagnose calls them affects only the order of the issues.
 */
#include "diagnosis/machine_rules.h"

#include <algorithm>
#include <string>

#include "base/number_text.h"
#include "platform/system_words.h"

namespace orvane {

namespace {

// Uses 1024 MB to the GB and one decimal, so 8000 MB reads as 7.8 GB.
std::string gb_text(double mb) { return fixed_text(mb / 1024.0, 1) + " GB"; }

}  // namespace

// Judges the unrounded load, while the title shows a whole number. A load of 89.6 is therefore
// moderate although its title says 90%, because severe starts at a true 90. A NaN reading fails
// both comparisons and gives no issue.
std::optional<DiagnosedIssue> high_cpu_issue(const LiveMetrics& sample) {
  const float cpu = sample.cpu;
  const std::string pct = fixed_text(cpu, 0);
  if (cpu >= 90) {
    return DiagnosedIssue{
        .id = "high_cpu",
        .title = "CPU is very busy at " + pct + "%.",
        .severity = "severe",
        .explanation = "Your processor is close to maxed out right now.",
        .whyItMatters = "When CPU is saturated, clicks, typing, app switching, and browser tabs all wait their turn.",
        .recommendedAction =
            "Close or pause the top CPU-heavy apps shown below, then wait a few seconds for the CPU graph to settle.",
        .estimatedImprovement = "Major responsiveness improvement",
        .confidenceScore = 92,
        .impactPoints = 18,
    };
  }
  // Loads of 90 and more have already returned, so this branch covers 75 up to just below 90.
  if (cpu >= 75) {
    return DiagnosedIssue{
        .id = "high_cpu",
        .title = "CPU is working hard at " + pct + "%.",
        .severity = "moderate",
        .explanation = "Your processor is busy enough that the PC may feel less responsive.",
        .whyItMatters = "Sustained CPU load makes foreground apps compete with background work.",
        .recommendedAction = "Close or pause the busiest CPU process if you are not actively using it.",
        .estimatedImprovement = "Noticeable responsiveness improvement",
        .confidenceScore = 88,
        .impactPoints = 11,
    };
  }
  return std::nullopt;
}

// Judges the used share of the total, not the megabytes. With a total of 16000 MB, severe starts
// at 14720 MB (92 %) and moderate at 12800 MB (80 %). Both limits are inclusive.
std::optional<DiagnosedIssue> high_ram_issue(const LiveMetrics& sample) {
  const double used = sample.ram.usedMb;
  const double total = sample.ram.totalMb;
  // Without a positive total there is no share to compute. Using 0 avoids the division and keeps
  // both variants silent, even when usedMb has a value.
  const double ram = total > 0 ? used / total * 100 : 0;
  // Built before the limits are tested because both variants use the same sentence.
  const std::string explanation = std::string(system_words().system) + " is using " + gb_text(used) + " of " + gb_text(total) + " RAM.";
  if (ram >= 92) {
    return DiagnosedIssue{
        .id = "high_ram",
        .title = "Memory is almost full at " + fixed_text(ram, 0) + "%.",
        .severity = "severe",
        .explanation = explanation,
        .whyItMatters = "When RAM runs out, " + std::string(system_words().system) +
                        " leans on the disk, which can make everything feel sticky.",
        .recommendedAction =
            "Close the largest memory users first, especially browser tabs or apps you are not using.",
        .estimatedImprovement = "Major slowdown reduction",
        .confidenceScore = 94,
        .impactPoints = 18,
    };
  }
  if (ram >= 80) {
    return DiagnosedIssue{
        .id = "high_ram",
        .title = "Memory is getting tight at " + fixed_text(ram, 0) + "%.",
        .severity = "moderate",
        .explanation = explanation,
        .whyItMatters = "High memory pressure leaves less room for new apps and browser tabs.",
        .recommendedAction = "Close memory-heavy apps or trim browser tabs before opening more work.",
        .estimatedImprovement = "Moderate responsiveness improvement",
        .confidenceScore = 90,
        .impactPoints = 10,
    };
  }
  return std::nullopt;
}

// Either signal is enough: 80 MB/s of reads and writes together, or an activePct of 75. A disk
// that is busy but moves little data therefore fires too, and its title then shows a figure below
// 80.
std::optional<DiagnosedIssue> high_disk_throughput_issue(const LiveMetrics& sample) {
  const DiskThroughput& disk = sample.disk;
  const double total = disk.readMbps + disk.writeMbps;
  // The negated form matters for NaN: such a reading fails its comparison and cannot fire the
  // rule, whereas testing for values below the limits would let it through.
  if (!(total >= 80 || disk.activePct >= 75)) return std::nullopt;
  // Reads, writes and their sum are rounded separately, so the printed parts need not add up to
  // the printed total.
  return DiagnosedIssue{
      .id = "high_disk_throughput",
      .title = "Disk activity is high at " + fixed_text(total, 1) + " MB/s.",
      .severity = "moderate",
      .explanation = "Orvane sees " + fixed_text(disk.readMbps, 1) + " MB/s reads and " +
                     fixed_text(disk.writeMbps, 1) + " MB/s writes.",
      .whyItMatters = "Heavy disk I/O can make app launches, file browsing, and virtual memory feel slow.",
      .recommendedAction = "Let large copies, updates, scans, or game downloads finish before judging performance.",
      .estimatedImprovement = "Noticeable improvement once disk activity settles",
      .confidenceScore = 82,
      .impactPoints = 10,
  };
}

// Looks at both the absolute free space and the free share, since a small volume can run out while
// its share still looks fine, and a large one can have a tiny share with several GB left. The
// volume name becomes part of the id, which keeps the issues of different volumes apart.
std::optional<DiagnosedIssue> low_disk_issue(const DiskSpace& volume) {
  const double free = volume.freeGb;
  const double total = volume.totalGb;
  // Turns away zero, negative and NaN totals, so the division below has a positive divisor.
  if (!(total > 0)) return std::nullopt;
  const double pct = free / total * 100;
  // One limit is enough: 4 GB of 60 is 6.7 % but below 5 GB, while 5 GB of 200 is only 2.5 %. Both
  // comparisons are strict, so 5 GB of 100 meets neither and gets the moderate variant.
  if (free < 5 || pct < 5) {
    // The amount to free is a tenth of the volume but at least 10 GB: a 500 GB volume gives 50,
    // and a 60 GB volume gives 10 instead of 6.
    const double target = std::max(total * 0.1, 10.0);
    return DiagnosedIssue{
        .id = "low_disk_" + volume.name,
        .title = volume.name + " is almost full.",
        .severity = "severe",
        .explanation = "Only " + fixed_text(free, 0) + " GB is free out of " + fixed_text(total, 0) + " GB.",
        .whyItMatters = std::string(system_words().system) +
                        " and apps need free space for updates, caches, temp files, and virtual memory.",
        .recommendedAction = "Free at least " + fixed_text(target, 0) + " GB on " + volume.name + ".",
        .estimatedImprovement = "Large stability and update reliability improvement",
        .confidenceScore = 94,
        .impactPoints = 16,
    };
  }
  // At least 5 GB and 5 % are free here. The limit is strict, so a volume with exactly 12 % free
  // is silent, which matches the goal named in the recommended action.
  if (pct < 12) {
    return DiagnosedIssue{
        .id = "low_disk_" + volume.name,
        .title = volume.name + " is getting low on free space.",
        .severity = "moderate",
        .explanation = fixed_text(free, 0) + " GB is free out of " + fixed_text(total, 0) + " GB (" +
                       fixed_text(pct, 0) + "%).",
        .whyItMatters = "Low free space can slow updates, indexing, downloads, and paging.",
        .recommendedAction = "Move or delete files on " + volume.name + " until at least 12% is free.",
        .estimatedImprovement = "Moderate stability improvement",
        .confidenceScore = 90,
        .impactPoints = 9,
    };
  }
  return std::nullopt;
}

// Fires only when the battery can be read, AC power is reported as offline and the percentage is
// known and at most 15. An AC state of unknown does not count as offline, so an unclear power
// reading gives no warning.
std::optional<DiagnosedIssue> battery_low_issue(const BatteryStatus& battery) {
  // The test for a missing percentage must come before the comparison that dereferences it; ||
  // stops there when the value is empty.
  if (battery.status != "available" || battery.acPowerState != "offline" || !battery.percentage ||
      *battery.percentage > 15) {
    return std::nullopt;
  }
  return DiagnosedIssue{
      .id = "battery_low",
      .title = "Battery is running low.",
      .severity = "minor",
      .explanation = std::string(system_words().system) + " reports low battery while the PC is not on AC power.",
      .whyItMatters = "Low battery can trigger power-saving behavior and sudden sleep or shutdown.",
      .recommendedAction = "Plug in AC power before running heavy work or updates.",
      .estimatedImprovement = "Avoids power-related interruption",
      .confidenceScore = 92,
      .impactPoints = 5,
  };
}

// The overall status alone decides whether the rule fires. The status of a single drive only
// selects the names for the text, so a flagged drive under an overall ok gives no issue.
std::optional<DiagnosedIssue> disk_health_issue(const DiskHealth& diskSmart) {
  if (diskSmart.status != "attention") return std::nullopt;
  std::string names;
  for (const auto& disk : diskSmart.disks) {
    if (disk.status != "attention") continue;
    // The separator goes in front of each name after the first, so the list does not end with a
    // comma.
    if (!names.empty()) names += ", ";
    names += disk.name;
  }
  // With an overall attention status but no flagged drive, names is empty and the detail text
  // becomes the explanation.
  return DiagnosedIssue{
      .id = "disk_health_attention",
      .title = "Disk health needs attention.",
      .severity = "severe",
      .explanation = names.empty() ? diskSmart.detail : std::string(system_words().system) + " reports attention status for: " + names + ".",
      .whyItMatters = "A failing or degraded drive can cause freezes, file corruption, failed updates, and data loss.",
      .recommendedAction = "Back up important files and inspect the drive with the manufacturer's diagnostic tool.",
      .estimatedImprovement = "Improves data safety and prevents surprise failure",
      .confidenceScore = 86,
      .impactPoints = 18,
  };
}

// Keeps two counts, and either one can fire the rule. Disabled apps are skipped before both
// counters, so high can never exceed enabled. The impact is compared exactly, including case.
std::optional<DiagnosedIssue> too_many_startup_apps_issue(const std::vector<StartupApp>& apps) {
  std::size_t enabled = 0;
  std::size_t high = 0;
  for (const auto& app : apps) {
    if (!app.enabled) continue;
    ++enabled;
    if (app.impact == "high") ++high;
  }
  const std::string title = std::to_string(enabled) + " startup apps are enabled.";
  // Reached from 20 enabled apps or 5 high-impact ones. Five enabled apps that are all high impact
  // are therefore moderate, although five apps alone would be silent.
  if (enabled > 19 || high > 4) {
    return DiagnosedIssue{
        .id = "too_many_startup_apps",
        .title = title,
        .severity = "moderate",
        .explanation = std::to_string(high) + " enabled startup apps are marked high impact.",
        .whyItMatters = "Startup apps compete for CPU, disk, and network right after sign-in.",
        .recommendedAction = "Disable high-impact startup apps you do not need immediately after signing in.",
        .estimatedImprovement = "Faster sign-in and less background load",
        .confidenceScore = 86,
        .impactPoints = 11,
    };
  }
  // Reached from 12 enabled apps or 3 high-impact ones. The largest pair that stays minor is 19
  // enabled with 4 of them high.
  if (enabled > 11 || high > 2) {
    return DiagnosedIssue{
        .id = "too_many_startup_apps",
        .title = title,
        .severity = "minor",
        .explanation = std::to_string(high) + " of them are high impact.",
        .whyItMatters = "Even small startup apps add up and can make the first few minutes feel sluggish.",
        .recommendedAction = "Review Startup Apps and disable launchers you can open manually.",
        .estimatedImprovement = "Small to moderate startup improvement",
        .confidenceScore = 82,
        .impactPoints = 6,
    };
  }
  return std::nullopt;
}

// Integer division drops the started day: 1'209'599 seconds, one second short of 14 days, read as
// 13 days. The limits are whole days too, so the number in the title and the severity change
// together.
std::optional<DiagnosedIssue> long_uptime_issue(std::uint64_t uptimeSeconds) {
  const std::string title = "Your PC has been running for " + std::to_string(uptimeSeconds / 86'400) + " days.";
  // 14 days of 86'400 seconds; exactly 14 days already counts.
  if (uptimeSeconds >= 1'209'600) {
    return DiagnosedIssue{
        .id = "long_uptime",
        .title = title,
        .severity = "moderate",
        .explanation = "Long uptimes let driver glitches, app leaks, and pending updates accumulate.",
        .whyItMatters = "A restart clears stuck background work and gives " + std::string(system_words().system) +
                        " a clean baseline.",
        .recommendedAction = "Restart your PC when you have a good stopping point.",
        .estimatedImprovement = "Often improves stability and memory use",
        .confidenceScore = 84,
        .impactPoints = 8,
    };
  }
  // 7 days of 86'400 seconds, again inclusive. Uptimes from 14 days on have already returned.
  if (uptimeSeconds >= 604'800) {
    return DiagnosedIssue{
        .id = "long_uptime",
        .title = title,
        .severity = "minor",
        .explanation = "A weekly restart helps clear small glitches before they stack up.",
        .whyItMatters = "Pending updates and background services often settle after a restart.",
        .recommendedAction = "Restart your PC soon, especially if it feels slower than usual.",
        .estimatedImprovement = "Small stability improvement",
        .confidenceScore = 78,
        .impactPoints = 4,
    };
  }
  return std::nullopt;
}

// Memory size is the only test: an entry counts when it uses more than 5 MB, whatever its name or
// CPU load. An empty list counts 0 and is silent.
std::optional<DiagnosedIssue> many_background_processes_issue(const std::vector<ProcessEntry>& processes) {
  const auto count = std::ranges::count_if(processes, [](const ProcessEntry& p) { return p.ramMb > 5; });
  const std::string title = std::to_string(count) + " background processes are active.";
  // Inclusive, so 220 entries are moderate and 219 fall through to the minor variant.
  if (count >= 220) {
    return DiagnosedIssue{
        .id = "many_background_processes",
        .title = title,
        .severity = "moderate",
        .explanation = "The process list is unusually crowded.",
        .whyItMatters = "Many small helpers can add up to steady CPU, memory, and disk pressure.",
        .recommendedAction = "Review startup apps and close launchers, tray apps, and helpers you do not need today.",
        .estimatedImprovement = "Moderate background-load reduction",
        .confidenceScore = 78,
        .impactPoints = 9,
    };
  }
  // Covers 150 to 219 entries; 149 is the largest silent count.
  if (count >= 150) {
    return DiagnosedIssue{
        .id = "many_background_processes",
        .title = title,
        .severity = "minor",
        .explanation = "The PC has a large number of helpers and services running.",
        .whyItMatters = "Each process may be small, but together they reduce headroom.",
        .recommendedAction = "Use Startup Apps to trim nonessential launchers.",
        .estimatedImprovement = "Small background-load reduction",
        .confidenceScore = 74,
        .impactPoints = 5,
    };
  }
  return std::nullopt;
}

}  // namespace orvane
