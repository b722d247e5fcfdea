#include "platform/os_version.h"

#include <windows.h>

namespace orvane {

// The product name and build are read from the registry once its reads are in; until then
// the version reads as unknown and the caller answers "Windows".
OsVersion read_os_version() { return {}; }

std::uint64_t uptime_seconds() { return GetTickCount64() / 1000; }

}  // namespace orvane
