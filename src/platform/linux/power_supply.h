#pragma once

#include <optional>
#include <string>

#include "platform/power_status.h"

namespace orvane {

// The power status read from a power_supply class folder (normally /sys/class/power_supply).
std::optional<PowerStatus> power_status_from_sysfs(const std::string& root);

}  // namespace orvane
