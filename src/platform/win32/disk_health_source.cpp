/*
 * Answers with an empty optional, so callers get no text.
 */
#include "platform/disk_health_source.h"

namespace orvane::platform {

std::optional<std::string> disk_health_unreadable() { return std::nullopt; }

}  // namespace orvane::platform
