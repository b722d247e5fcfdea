/*
 * Gives one fixed reason why disk health is not read on this platform.
 */
#include "platform/disk_health_source.h"

namespace orvane::platform {

std::optional<std::string> disk_health_unreadable() {
  return "Disk health is not read on Linux: the drives' own health reports (SMART) need administrator rights, "
         "which Orvane does not use.";
}

}  // namespace orvane::platform
