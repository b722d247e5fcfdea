/*
 * Builds the whole system information record in one pass, mixing fresh readings with the slow ones
 * handed in. Warnings pile up in the order of the steps: memory, volumes, uptime, then those drawn
 * from the security, firewall, update and hardware states.
 */
#include "health/collect_system_info.h"

#include "health/collect_hardware.h"
#include "health/health_warnings.h"
#include "health/security_checks.h"
#include "platform/os_version.h"
#include "platform/volumes.h"

namespace orvane {

SystemInfo collect_system_info(MetricsState& state, const SlowReadings& slow) {
  SystemInfo info;
  // Lets the checks return an empty optional for "nothing to warn about".
  const auto add = [&](std::optional<HealthWarning> w) {
    if (w) info.warnings.push_back(std::move(*w));
  };
  add(memory_warning(refresh_memory(state)));
  for (const auto& volume : list_volumes()) {
    // A volume may yield a warning, a disk entry, both or neither; the two are handled separately.
    auto check = check_volume(volume);
    add(std::move(check.warning));
    if (check.space) info.disks.push_back(std::move(*check.space));
  }
  info.uptimeSeconds = uptime_seconds();
  add(uptime_warning(info.uptimeSeconds));
  info.windowsVersion = windows_version_text(read_os_version());
  info.tempEstimate = slow.tempEstimate;
  const Registry system;
  info.securityStatus = read_security_status(system, process_names(state));
  // A system that keeps these in its own files answers from them; Windows from the registry.
  const auto firewall = read_firewall_facts();
  info.firewallStatus = firewall ? firewall_status_from(*firewall) : read_firewall_status(system);
  const auto update = read_update_facts();
  info.windowsUpdateStatus = update ? update_status_from(*update) : read_update_status(system);
  info.hardwareStatus = collect_hardware_status(slow.diskHealth);
  // Must come after the four statuses are filled in, because it reads them from info.
  for (auto& w : status_warnings(info.securityStatus, info.firewallStatus, info.windowsUpdateStatus,
                                 info.hardwareStatus)) {
    info.warnings.push_back(std::move(w));
  }
  // The brief battery and the temperature are taken from the hardware status above, so the two
  // views agree.
  info.battery = battery_brief(info.hardwareStatus.battery);
  info.temperatureC = info.hardwareStatus.cpuTemperature.temperatureC;
  return info;
}

}  // namespace orvane
