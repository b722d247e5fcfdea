/*
 * Gathers the hardware part of the system information. Battery, sensors and display adapters are
 * read here, while disk health arrives ready-made and is moved in.
 */
#include "health/collect_hardware.h"

#include <utility>

#include "health/battery.h"
#include "health/display_adapters.h"
#include "health/sensor_records.h"

namespace orvane {

HardwareStatus collect_hardware_status(DiskHealth diskHealth) {
  HardwareStatus h;
  h.battery = read_battery_status();
  // One sensor reading serves both the CPU temperature and the fan.
  const SensorReadings sensors = read_sensors();
  h.cpuTemperature = cpu_temperature_from(sensors.cpuTemperatureC);
  h.gpus = list_display_adapters();
  h.diskSmart = std::move(diskHealth);
  h.fan = fan_from(sensors.fanRpm);
  return h;
}

}  // namespace orvane
