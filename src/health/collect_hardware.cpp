#include "health/collect_hardware.h"

#include <utility>

#include "health/battery.h"
#include "health/display_adapters.h"

namespace orvane {

HardwareStatus collect_hardware_status(DiskHealth diskHealth) {
  HardwareStatus h;
  h.battery = read_battery_status();
  h.cpuTemperature = {"unavailable", std::nullopt,
                      "CPU temperature is unavailable in this release unless Windows exposes a safe non-admin sensor "
                      "path. No sensor driver or admin-only query is used."};
  h.gpus = list_display_adapters();
  h.diskSmart = std::move(diskHealth);
  h.fan = {"unavailable", std::nullopt,
           "Fan speed is unavailable unless the hardware exposes it through a safe public Windows sensor interface."};
  return h;
}

}  // namespace orvane
