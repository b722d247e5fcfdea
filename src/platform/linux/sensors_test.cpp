// CPU package temperature and fan speed over fixture hwmon and thermal-zone trees.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/linux/sysfs_sensors.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A fixture tree in a temporary folder of its own, so tests running side by side do not meet. It
// starts with empty hwmon and thermal folders and is deleted with the object.
struct SensorTree {
  fs::path root;
  SensorTree() {
    std::string pattern = (fs::temp_directory_path() / "orvane-sensors-XXXXXX").string();
    // mkdtemp writes the generated name over the X's, so it needs a mutable string.
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "hwmon");
    fs::create_directories(root / "thermal");
  }
  ~SensorTree() {
    // The overload taking an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // Adds one device folder under `cls`, "hwmon" or "thermal", with a file per pair. Each text gets
  // a newline, as in sysfs, so an empty text makes a file holding one blank line.
  void device(const std::string& cls, const std::string& name, std::vector<std::pair<std::string, std::string>> files) {
    fs::create_directories(root / cls / name);
    for (const auto& [file, text] : files) std::ofstream(root / cls / name / file) << text << '\n';
  }
  SensorReadings read() const { return sensors_from_sysfs((root / "hwmon").string(), (root / "thermal").string()); }
};

// Without `celsius` no temperature is expected, and `sensor` is not compared.
struct Expected {
  std::optional<double> celsius;
  std::string sensor;
};

void expect_temperature(const SensorReadings& r, const Expected& e) {
  // Leaves this helper when only one side has a value, before the reading is dereferenced below.
  ASSERT_EQ(r.cpuTemperatureC.has_value(), e.celsius.has_value());
  if (!e.celsius) return;
  EXPECT_DOUBLE_EQ(r.cpuTemperatureC->value, *e.celsius);
  EXPECT_EQ(r.cpuTemperatureC->sensor, e.sensor);
}

// The acpitz and nvme devices come first in order but are not CPU drivers. Within coretemp,
// "Package id 0" matches a package label by its prefix and gives 54000 / 1000 = 54.0.
TEST(Sensors, CoretempPackageBeatsItsCoresAndOtherChips) {
  SensorTree t;
  t.device("hwmon", "hwmon0", {{"name", "acpitz"}, {"temp1_input", "27800"}});
  t.device("hwmon", "hwmon1", {{"name", "nvme"}, {"temp1_input", "38850"}, {"temp1_label", "Composite"}});
  t.device("hwmon", "hwmon2", {{"name", "coretemp"},
                               {"temp2_input", "51000"}, {"temp2_label", "Core 0"},
                               {"temp1_input", "54000"}, {"temp1_label", "Package id 0"}});
  expect_temperature(t.read(), {54.0, "Linux hwmon sensor coretemp (Package id 0)"});
}

// Tctl is read first, from temp1, yet Tdie ranks higher and replaces its 71.25 with 61.25. Tccd1
// matches no package label.
TEST(Sensors, AmdDriversPreferTdieThenTctl) {
  SensorTree both;
  both.device("hwmon", "hwmon3", {{"name", "k10temp"},
                                  {"temp1_input", "71250"}, {"temp1_label", "Tctl"},
                                  {"temp2_input", "61250"}, {"temp2_label", "Tdie"},
                                  {"temp3_input", "40000"}, {"temp3_label", "Tccd1"}});
  expect_temperature(both.read(), {61.25, "Linux hwmon sensor k10temp (Tdie)"});

  // Without Tdie the Tctl reading stands, and the unranked Tccd1 cannot displace it.
  SensorTree tctl;
  tctl.device("hwmon", "hwmon0", {{"name", "zenpower"}, {"temp3_input", "40000"}, {"temp3_label", "Tccd1"},
                                  {"temp1_input", "45125"}, {"temp1_label", "Tctl"}});
  expect_temperature(tctl.read(), {45.125, "Linux hwmon sensor zenpower (Tctl)"});
}

// temp2 does not parse, so temp3 is next. Sorting the names as text would put temp10 ahead and
// give 60.0. With no label file, the sensor name has no parenthesised part.
TEST(Sensors, UnlabelledDriverGivesItsFirstReadableInput) {
  SensorTree t;
  t.device("hwmon", "hwmon0", {{"name", "cpu_thermal"}, {"temp10_input", "60000"}, {"temp2_input", "garbage"},
                               {"temp3_input", "48300"}});
  expect_temperature(t.read(), {48.3, "Linux hwmon sensor cpu_thermal"});
}

// The acpitz type is on neither CPU list, so both the hwmon device and zone 0 are passed over.
TEST(Sensors, ThermalZoneWhenNoCpuHwmon) {
  SensorTree t;
  t.device("hwmon", "hwmon0", {{"name", "acpitz"}, {"temp1_input", "27800"}});
  t.device("thermal", "thermal_zone0", {{"type", "acpitz"}, {"temp", "27800"}});
  t.device("thermal", "thermal_zone1", {{"type", "x86_pkg_temp"}, {"temp", "57000"}});
  expect_temperature(t.read(), {57.0, "Linux thermal zone x86_pkg_temp"});
}

// 255000 is above the 150000 limit, and -5000 does not parse as an unsigned number. The last two
// cases fail on the file name: one has no digits between "temp" and "_input", the other has more
// than the nine allowed.
TEST(Sensors, ImplausibleOrMissingReadingsAreNoTemperature) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
  } cases[] = {
      {"zero", {{"name", "coretemp"}, {"temp1_input", "0"}}},
      {"error marker", {{"name", "coretemp"}, {"temp1_input", "255000"}}},
      {"negative", {{"name", "k10temp"}, {"temp1_input", "-5000"}}},
      {"empty", {{"name", "k10temp"}, {"temp1_input", ""}}},
      {"no inputs", {{"name", "k10temp"}, {"temp1_label", "Tctl"}}},
      {"input name without a number", {{"name", "coretemp"}, {"temp_input", "50000"}}},
      {"huge input number", {{"name", "coretemp"}, {"temp99999999999_input", "50000"}}},
  };
  for (const auto& c : cases) {
    SensorTree t;
    t.device("hwmon", "hwmon0", c.files);
    EXPECT_FALSE(t.read().cpuTemperatureC) << c.what;
  }
  // Empty class folders and roots that do not exist both give empty readings, not an error.
  SensorTree none;
  EXPECT_FALSE(none.read().cpuTemperatureC);
  EXPECT_FALSE(none.read().fanRpm);
  EXPECT_FALSE(sensors_from_sysfs("/nonexistent/hwmon", "/nonexistent/thermal").cpuTemperatureC);
}

// hwmon2 comes before hwmon10, where text order would pick the 900 of hwmon10. Its fan1 is
// unreadable, so the search moves on to fan2 in the same folder.
TEST(Sensors, FirstReadableFanInNumericOrder) {
  SensorTree t;
  t.device("hwmon", "hwmon10", {{"name", "nct6798"}, {"fan1_input", "900"}});
  t.device("hwmon", "hwmon2", {{"name", "thinkpad"}, {"fan2_input", "2100"}, {"fan1_input", "x"}});
  const auto fan = t.read().fanRpm;
  ASSERT_TRUE(fan);
  EXPECT_DOUBLE_EQ(fan->value, 2100);
  EXPECT_EQ(fan->sensor, "Linux hwmon sensor thinkpad (fan2)");

  // A stopped fan is still a reading of 0, whereas a temperature of 0 is discarded.
  SensorTree stopped;
  stopped.device("hwmon", "hwmon0", {{"name", "dell_smm"}, {"fan1_input", "0"}});
  ASSERT_TRUE(stopped.read().fanRpm);
  EXPECT_DOUBLE_EQ(stopped.read().fanRpm->value, 0);
}

}  // namespace
}  // namespace orvane
