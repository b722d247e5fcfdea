/*
 * Looks through hwmon device folders for a CPU temperature and a fan speed, and turns to thermal
 * zones only when hwmon gave no temperature. Folders and inputs are visited in numeric order, and
 * for each of the two readings the first device with a usable value wins. Entries that cannot be
 * read are passed over, so a missing tree simply leaves the readings empty. Nothing is kept
 * between calls; each one lists the folders again.
 */
#include <algorithm>
#include <array>
#include <dirent.h>
#include <string_view>
#include <vector>

#include "platform/linux/sysfs_sensors.h"
#include "platform/linux/sysfs_text.h"

namespace orvane {

namespace {

// Drivers and thermal zones that measure the CPU package itself, not a board or a disk.
constexpr std::array<std::string_view, 3> kCpuHwmonDrivers = {"coretemp", "k10temp", "zenpower"};
// Also matched against hwmon driver names, since a thermal zone can show up there under its own
// type.
constexpr std::array<std::string_view, 4> kCpuThermalZones = {"x86_pkg_temp", "cpu-thermal", "cpu_thermal",
                                                              "cpu0-thermal"};
// Labels of the package reading, best first; a driver without them gives its first input.
constexpr std::array<std::string_view, 3> kPackageLabels = {"Package id", "Tdie", "Tctl"};
// Readings outside this range (millidegrees) are a sensor's error marker, not a temperature.
constexpr std::uint64_t kHighestPlausibleMilliC = 150'000;

// The N of each entry of `dir` named prefix + N + suffix, in numeric order ("hwmon2" before "hwmon10").
std::vector<std::string> numbered_entries(const std::string& dir, std::string_view prefix, std::string_view suffix = {}) {
  // Pairs sort by value first. The digits are kept as text so that callers rebuild the exact file
  // name, leading zeros included.
  std::vector<std::pair<unsigned long, std::string>> found;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(d)) {
      const std::string_view name = entry->d_name;
      // Requires at least one character for N, which also keeps the length computed below from
      // wrapping. "temp_input" is exactly prefix plus suffix and is dropped.
      if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) continue;
      const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
      // Nine digits fit an unsigned long even where it has 32 bits, so std::stoul cannot throw.
      if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        continue;
      }
      found.emplace_back(std::stoul(std::string(digits)), std::string(digits));
    }
    closedir(d);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> numbers;
  for (auto& [value, digits] : found) numbers.push_back(std::move(digits));
  return numbers;
}

// 54000 becomes 54.0. Exactly 0 counts as no reading, and a negative value already fails in
// read_number, which parses unsigned numbers.
std::optional<double> celsius_from(const std::string& path) {
  const auto milli = sysfs::read_number(path);
  if (!milli || *milli == 0 || *milli > kHighestPlausibleMilliC) return std::nullopt;
  return static_cast<double>(*milli) / 1000.0;
}

// The rank is the label's index in kPackageLabels, with 3 for no match. For Tctl, Tdie and Tccd1
// in that order the ranks are 2, 1 and 3: Tctl is taken, Tdie replaces it and Tccd1 changes
// nothing. Between equal ranks the earlier input stays.
std::optional<SensorReading> hwmon_cpu_temperature(const std::string& dir, const std::string& driver) {
  std::optional<SensorReading> first;
  std::size_t bestRank = kPackageLabels.size();
  for (const std::string& n : numbered_entries(dir, "temp", "_input")) {
    const auto celsius = celsius_from(dir + "/temp" + n + "_input");
    if (!celsius) continue;
    const std::string label = sysfs::read_line(dir + "/temp" + n + "_label").value_or("");
    const auto rank = static_cast<std::size_t>(
        std::find_if(kPackageLabels.begin(), kPackageLabels.end(),
                     [&](std::string_view wanted) { return label.starts_with(wanted); }) -
        kPackageLabels.begin());
    const std::string sensor = "Linux hwmon sensor " + driver + (label.empty() ? "" : " (" + label + ")");
    if (rank < bestRank) {
      bestRank = rank;
      first = SensorReading{*celsius, sensor};
    } else if (!first) {
      first = SensorReading{*celsius, sensor};
    }
  }
  return first;
}

}  // namespace

SensorReadings sensors_from_sysfs(const std::string& hwmonRoot, const std::string& thermalRoot) {
  SensorReadings readings;
  for (const std::string& n : numbered_entries(hwmonRoot, "hwmon")) {
    const std::string dir = hwmonRoot + "/hwmon" + n;
    const std::string driver = sysfs::read_line(dir + "/name").value_or("");
    const bool cpu = std::find(kCpuHwmonDrivers.begin(), kCpuHwmonDrivers.end(), driver) != kCpuHwmonDrivers.end() ||
                     std::find(kCpuThermalZones.begin(), kCpuThermalZones.end(), driver) != kCpuThermalZones.end();
    // A CPU device without a usable input leaves this empty, so the next one gets its turn.
    if (cpu && !readings.cpuTemperatureC) readings.cpuTemperatureC = hwmon_cpu_temperature(dir, driver);
    if (!readings.fanRpm) {
      for (const std::string& fan : numbered_entries(dir, "fan", "_input")) {
        // Fans are taken from any driver, not only the CPU ones. Unlike a temperature, 0 is a
        // valid reading here: the fan stands still.
        if (const auto rpm = sysfs::read_number(dir + "/fan" + fan + "_input"); rpm && *rpm <= 0xFFFFFFFFu) {
          readings.fanRpm = SensorReading{static_cast<double>(*rpm), "Linux hwmon sensor " + driver + " (fan" + fan + ")"};
          break;
        }
      }
    }
  }
  if (!readings.cpuTemperatureC) {
    for (const std::string& n : numbered_entries(thermalRoot, "thermal_zone")) {
      const std::string dir = thermalRoot + "/thermal_zone" + n;
      const std::string type = sysfs::read_line(dir + "/type").value_or("");
      if (std::find(kCpuThermalZones.begin(), kCpuThermalZones.end(), type) == kCpuThermalZones.end()) continue;
      if (const auto celsius = celsius_from(dir + "/temp")) {
        readings.cpuTemperatureC = SensorReading{*celsius, "Linux thermal zone " + type};
        break;
      }
    }
  }
  return readings;
}

SensorReadings read_sensors() { return sensors_from_sysfs("/sys/class/hwmon", "/sys/class/thermal"); }

}  // namespace orvane
