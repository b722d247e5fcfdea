/*
 * Holds the Windows wording for names, sources and "unavailable" messages in one constant table,
 * which callers read by reference.
 */
#include "platform/system_words.h"

namespace orvane {

const SystemWords& system_words() {
  // Static storage keeps the returned reference valid for the whole run. Designated initializers
  // must follow the order of the members in SystemWords, or the code does not compile.
  static constexpr SystemWords kWords{
      .system = "Windows",
      .ownProcess = "orvane.exe",
      .powerStatusSource = "Windows GetSystemPowerStatus",
      .powerStatusApi = "Windows power status API",
      .securityCheck = "Windows Security",
      .firewallCheck = "Windows Firewall",
      .updateCheck = "Windows Update",
      .cpuTemperatureUnavailable = "CPU temperature is unavailable in this release unless Windows exposes a safe "
                                   "non-admin sensor path. No sensor driver or admin-only query is used.",
      .fanUnavailable =
          "Fan speed is unavailable unless the hardware exposes it through a safe public Windows sensor interface.",
      .antivirusUnknown =
          "Orvane could not read Windows Defender status without additional Security Center integration.",
  };
  return kWords;
}

}  // namespace orvane
