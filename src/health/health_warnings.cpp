/*
 * Turns raw memory, volume, uptime, status and battery readings into user-facing warnings and
 * short display values. The functions share no state of their own: a caller passes in one reading
 * and gets back an optional, a list or a text. Where a reading has two limits, the more severe one
 * is tested first, so a single reading gives at most one warning. Limits are compared against the
 * unrounded figure while the message shows it rounded, so a text can show the limit itself on
 * either side of it. Product wording comes from system_words(), which keeps the messages free of a
 * fixed system name.
 */
#include "health/health_warnings.h"

#include <charconv>

#include "base/number_text.h"
#include "platform/system_words.h"

namespace orvane {

namespace {

// Sizes shown as GB in the messages are bytes divided by 2^30.
constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;

// Halves go to the even neighbour, so 92.5 is shown as 92 and 93.5 as 94.
std::string whole(double value) { return fixed_text(value, 0); }

// Percent of part in whole, computed as part × 100 ÷ whole so that an exact percentage
// (92 of 100) stays exact at the thresholds.
double percent_of(std::uint64_t part, std::uint64_t whole) {
  return static_cast<double>(part) * 100.0 / static_cast<double>(whole);
}

}  // namespace

std::optional<HealthWarning> memory_warning(const MemoryFigures& memory) {
  // A zero total gives no warning, and leaving here also keeps percent_of from dividing by zero.
  if (memory.totalBytes == 0) return std::nullopt;
  // The subtraction is unsigned and would wrap to a huge number if more were available than the
  // total, so that case counts as nothing used.
  const std::uint64_t used =
      memory.totalBytes > memory.availableBytes ? memory.totalBytes - memory.availableBytes : 0;
  const double usage = percent_of(used, memory.totalBytes);
  // The comparison is strict: 92 used of 100 is exactly 92 and falls through to the milder
  // warning, while 921 of 1000 is 92.1 and is critical, though its text also says 92%.
  if (usage > 92) {
    return HealthWarning{"critical", "Memory is almost full",
                         whole(usage) + "% of your RAM is in use. Apps may freeze or crash — close some programs or "
                                        "browser tabs."};
  }
  if (usage > 85) {
    return HealthWarning{"warning", "Memory is running low",
                         whole(usage) + "% of your RAM is in use. Your PC may start feeling slow — closing unused "
                                        "apps will help."};
  }
  return std::nullopt;
}

VolumeCheck check_volume(const Volume& volume) {
  const double total = static_cast<double>(volume.totalBytes) / kGiB;
  // Volumes under one GiB give neither entry nor warning. The check must stay ahead of percent_of,
  // since it also catches a total of zero.
  if (total < 1) return {};
  const double free = static_cast<double>(volume.availableBytes) / kGiB;
  // Trailing backslashes are stripped from a copy, so "C:\" reads as "C:" in titles, while a mount
  // point such as "/" is kept.
  std::string mount = volume.mountPoint;
  while (!mount.empty() && mount.back() == '\\') mount.pop_back();
  const double freePct = percent_of(volume.availableBytes, volume.totalBytes);
  VolumeCheck check;
  // Either limit is enough. 4.9 GB free is critical on a drive of any size, and 45 GB free of 1000
  // is critical because it is 4.5 %. Exactly 5 GB free of 10 passes both.
  if (free < 5 || freePct < 5) {
    check.warning = HealthWarning{"critical", mount + " drive is almost full",
                                  "Only " + whole(free) + " GB free of " + whole(total) +
                                      " GB. " + std::string(system_words().system) + " needs breathing room — delete files you no longer need or move "
                                      "them to another drive."};
  } else if (freePct < 12) {
    check.warning = HealthWarning{"warning", mount + " drive is getting full",
                                  whole(free) + " GB free of " + whole(total) + " GB (about " + whole(freePct) +
                                      "%). " + std::string(system_words().system) + " and apps slow down when a drive is nearly full."};
  }
  // The space entry is filled whether or not there is a warning, and carries unrounded sizes.
  check.space = DiskSpace{volume.label.empty() ? mount : mount + " (" + volume.label + ")", free, total};
  return check;
}

std::optional<HealthWarning> uptime_warning(std::uint64_t uptimeSeconds) {
  // 14 days of 86,400 seconds. The longer limit has to come first, because such an uptime also
  // exceeds the one-week limit below.
  if (uptimeSeconds > 1'209'600) {
    return HealthWarning{"warning", "Your PC hasn't restarted in over two weeks",
                         "Long stretches without a restart let small glitches and memory leaks pile up. A restart "
                         "takes a minute and often fixes slowdowns."};
  }
  // 7 days of 86,400 seconds; exactly a week gives no message yet.
  if (uptimeSeconds > 604'800) {
    return HealthWarning{"info", "Consider a restart soon",
                         "Your PC has been running for over a week. An occasional restart keeps " +
                             std::string(system_words().system) + " updates applied and things feeling fresh."};
  }
  return std::nullopt;
}

std::vector<HealthWarning> status_warnings(const SecurityStatus& security, const FirewallStatus& firewall,
                                           const WindowsUpdateStatus& update, const HardwareStatus& hardware) {
  std::vector<HealthWarning> warnings;
  // Only "attention" raises a warning here and in the checks below, so a state such as "unknown"
  // stays silent.
  if (security.status == "attention") {
    warnings.push_back({"critical", std::string(system_words().securityCheck) + " needs attention", security.detail});
  }
  if (firewall.status == "attention") {
    warnings.push_back({"warning", std::string(system_words().firewallCheck) + " needs attention", firewall.detail});
  }
  if (update.status == "attention") warnings.push_back({"info", std::string(system_words().updateCheck) + " needs attention", update.detail});
  if (hardware.diskSmart.status == "attention") {
    warnings.push_back({"critical", "Disk health needs attention", hardware.diskSmart.detail});
  }
  const auto& battery = hardware.battery;
  // The percentage is tested for presence before it is read. An AC state other than "offline"
  // gives no warning, even at 5 %.
  if (battery.status == "available" && battery.acPowerState == "offline" && battery.percentage &&
      *battery.percentage <= 15) {
    warnings.push_back({"warning", "Battery is running low", std::string(system_words().system) + " reports low battery while AC power is offline."});
  }
  return warnings;
}

std::optional<BatteryBrief> battery_brief(const BatteryStatus& battery) {
  // No low-charge limit applies here; a missing percentage is what rules out a brief.
  if (battery.status != "available" || !battery.percentage) return std::nullopt;
  return BatteryBrief{static_cast<double>(*battery.percentage), battery.chargingState == "charging"};
}

std::string windows_version_text(const OsVersion& version) {
  // Without a name the build is ignored, even if it was read.
  if (!version.name) return std::string(system_words().system);
  std::string name = *version.name;
  if (!version.build) return name;
  std::uint32_t build = 0;
  const auto& b = *version.build;
  // from_chars succeeds on leading digits alone, so "22631x" would parse as 22631. Comparing end
  // with the end of the text accepts a build only if all of it is a number.
  const auto [end, ec] = std::from_chars(b.data(), b.data() + b.size(), build);
  // The search text includes the blank after the 10, and 11 is its length. A name ending in
  // "Windows 10" is therefore left as it is.
  if (ec == std::errc{} && end == b.data() + b.size() && build >= 22000) {
    // Windows 11 still stores a Windows 10 product name.
    if (const auto at = name.find("Windows 10 "); at != std::string::npos) name.replace(at, 11, "Windows 11 ");
  }
  // The build is appended as it was read, also when it did not parse as a number.
  return name + " (Build " + b + ")";
}

}  // namespace orvane
