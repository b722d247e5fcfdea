/*
 * Turns a power_supply folder into one power status. The scan sorts the supplies by their type
 * file into a list of system batteries and two flags about outside power. The batteries then count
 * as one pool: the percentage and the time left are ratios of sums over the whole list, with
 * single-battery figures as shortcuts or fallback. 255 and 0xFFFFFFFF mean unknown, so computed
 * values are capped below them.
 */
#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/linux/power_supply.h"
#include "platform/linux/sysfs_text.h"

namespace orvane {

namespace {

// Energy and charge figures have different units, so a ratio must take both its sides from the
// same family.
struct Battery {
  std::string status;
  std::optional<std::uint64_t> capacity, energyNow, energyFull, chargeNow, chargeFull, powerNow, currentNow,
      timeToEmpty;
};

Battery read_battery(const std::string& dir) {
  const auto number = [&](const char* file) { return sysfs::read_number(dir + "/" + file); };
  // Filled by position: the order must match the fields of Battery, and a swap of two numbers
  // would still compile.
  return {sysfs::read_line(dir + "/status").value_or(""),
          number("capacity"),
          number("energy_now"),
          number("energy_full"),
          number("charge_now"),
          number("charge_full"),
          number("power_now"),
          number("current_now"),
          number("time_to_empty_now")};
}

// Sum of one field over all batteries; nullopt unless every battery reports it.
template <class Field>
std::optional<std::uint64_t> total(const std::vector<Battery>& batteries, Field field) {
  std::uint64_t sum = 0;
  for (const auto& b : batteries) {
    if (!(b.*field)) return std::nullopt;
    // Saturates: a sum past 2^64 would wrap to a small, wrong figure.
    const std::uint64_t value = *(b.*field);
    sum = value > UINT64_MAX - sum ? UINT64_MAX : sum + value;
  }
  return sum;
}

std::uint8_t life_percent(const std::vector<Battery>& batteries) {
  // A single battery's own capacity is used directly, capped at 254 to fit the byte and stay clear
  // of 255.
  if (batteries.size() == 1 && batteries[0].capacity) {
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(*batteries[0].capacity, 254));
  }
  // Energy is tried before charge, and a pair counts only when all batteries report both sides and
  // the full sum is not 0. Batteries at 9 of 10 and 1 of 10 give 10 / 20, so 50 percent.
  for (auto [now, full] : {std::pair{&Battery::energyNow, &Battery::energyFull},
                           std::pair{&Battery::chargeNow, &Battery::chargeFull}}) {
    const auto n = total(batteries, now), f = total(batteries, full);
    if (n && f && *f > 0) {
      // Clamped before rounding: a charge far beyond the full one would not fit a long.
      const double percent = std::min(static_cast<double>(*n) * 100.0 / static_cast<double>(*f), 100.0);
      return static_cast<std::uint8_t>(std::lround(percent));
    }
  }
  // With no usable pair, the first battery that has a capacity speaks for the whole pool.
  for (const auto& b : batteries) {
    if (b.capacity) return static_cast<std::uint8_t>(std::min<std::uint64_t>(*b.capacity, 254));
  }
  return 255;
}

// Seconds left on battery: the kernel's own estimate, else stored energy over drain.
std::uint32_t life_time(const std::vector<Battery>& batteries) {
  // The kernel's estimate covers one battery, so it is used only when there is just one.
  if (batteries.size() == 1 && batteries[0].timeToEmpty) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(*batteries[0].timeToEmpty, 0xFFFFFFFE));
  }
  for (auto [stored, drain] : {std::pair{&Battery::energyNow, &Battery::powerNow},
                               std::pair{&Battery::chargeNow, &Battery::currentNow}}) {
    const auto s = total(batteries, stored), d = total(batteries, drain);
    if (s && d && *d > 0) {
      // Stored over drain is in hours: 30000000 / 10000000 * 3600 = 10800 seconds.
      const double seconds = static_cast<double>(*s) / static_cast<double>(*d) * 3600.0;
      // Capped before the cast, since converting a double too large for the type is undefined.
      return static_cast<std::uint32_t>(std::min(seconds, 4294967294.0));
    }
  }
  return 0xFFFFFFFF;
}

}  // namespace

// Gives nullopt only when the folder cannot be opened; an empty folder yields a status without a
// battery.
std::optional<PowerStatus> power_status_from_sysfs(const std::string& root) {
  DIR* dir = opendir(root.c_str());
  if (!dir) return std::nullopt;
  std::vector<Battery> batteries;
  bool acSource = false, acOnline = false;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string supply = root + "/" + name;
    const std::string type = sysfs::read_line(supply + "/type").value_or("");
    if (type == "Battery") {
      // Batteries of mice, keyboards and headsets say scope Device; an absent one says present 0.
      if (sysfs::read_line(supply + "/scope") == "Device" || sysfs::read_number(supply + "/present") == 0u) continue;
      batteries.push_back(read_battery(supply));
    } else if (type == "Mains" || type.starts_with("USB")) {
      acSource = true;
      acOnline = acOnline || sysfs::read_number(supply + "/online") == 1u;
    }
  }
  closedir(dir);

  PowerStatus status;
  // 1 when at least one outside supply is online, 0 when some are listed but none is online, 255
  // when none is listed.
  status.acLineStatus = acOnline ? 1 : acSource ? 0 : 255;
  if (batteries.empty()) {
    status.batteryFlag = kNoSystemBattery;
    return status;
  }
  // One charging battery is enough to mark the whole pool as charging.
  const bool charging = std::any_of(batteries.begin(), batteries.end(), [](const Battery& b) { return b.status == "Charging"; });
  status.batteryFlag = charging ? kBatteryCharging : 0;
  status.batteryLifePercent = life_percent(batteries);
  // Like Windows, no time left is estimated while the battery is not draining.
  if (!charging && !acOnline) status.batteryLifeTime = life_time(batteries);
  return status;
}

std::optional<PowerStatus> read_power_status() { return power_status_from_sysfs("/sys/class/power_supply"); }

}  // namespace orvane
