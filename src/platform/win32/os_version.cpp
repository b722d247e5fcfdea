/*
 * Reads the Windows product name and build number from the registry, and the uptime from the tick
 * counter.
 */
#include "platform/os_version.h"

#include <windows.h>

#include "platform/registry.h"
#include "platform/registry_values.h"

namespace orvane {

OsVersion read_os_version() {
  const auto key = open_key(Registry{}, RegistryRoot::local_machine, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                            kKeyRead);
  if (!key.ok()) return {};
  return {read_registry_text(key.value, u"ProductName"), read_registry_text(key.value, u"CurrentBuildNumber")};
}

// Whole seconds, rounded down: 1999 ms gives 1.
std::uint64_t uptime_seconds() { return GetTickCount64() / 1000; }

}  // namespace orvane
