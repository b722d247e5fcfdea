#include "health/collect_hardware.h"

#include "health/battery.h"
#include "health/disk_health.h"
#include "health/display_adapters.h"

namespace orvane {

HardwareStatus collect_hardware_status() {
  HardwareStatus h;
  h.battery = read_battery_status();
  h.cpuTemperature = {"unavailable", std::nullopt,
                      "CPU temperature is unavailable in this release unless Windows exposes a safe non-admin sensor "
                      "path. No sensor driver or admin-only query is used."};
  h.gpus = list_display_adapters();
  h.diskSmart = query_disk_health();
  h.fan = {"unavailable", std::nullopt,
           "Fan speed is unavailable unless the hardware exposes it through a safe public Windows sensor interface."};
  return h;
}

}  // namespace orvane
