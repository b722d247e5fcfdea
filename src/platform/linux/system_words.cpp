/*
 * Supplies the Linux wording for texts that name the system and its data sources, as one constant
 * table shared by reference.
 */
#include "platform/system_words.h"

namespace orvane {

const SystemWords& system_words() {
  // Static storage keeps the returned reference valid after the call. The designated initializers
  // must follow the order in which SystemWords declares its fields, or this won't compile.
  static constexpr SystemWords kWords{
      .system = "Linux",
      .ownProcess = "orvane",
      .powerStatusSource = "Linux /sys/class/power_supply",
      .powerStatusApi = "Linux power supply information (/sys/class/power_supply)",
      .securityCheck = "Antivirus",
      .firewallCheck = "Firewall",
      .updateCheck = "System update",
      .cpuTemperatureUnavailable = "CPU temperature is unavailable: Linux exposes no CPU package sensor under "
                                   "/sys/class/hwmon or /sys/class/thermal. No sensor driver or admin-only query "
                                   "is used.",
      .fanUnavailable = "Fan speed is unavailable: Linux exposes no fan sensor under /sys/class/hwmon.",
      .antivirusUnknown = "Linux has no system antivirus status that Orvane can read.",
  };
  return kWords;
}

}  // namespace orvane
