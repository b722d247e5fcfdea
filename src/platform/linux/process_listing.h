#pragma once

#include <cstdint>

#include "platform/system_snapshot.h"

namespace orvane::platform {

// How often the cache's readings listed /proc afresh; a reading while no process was
// started or ended since the last listing uses that one (tests).
std::uint64_t process_listings(const ProcessCache& cache);

}  // namespace orvane::platform
