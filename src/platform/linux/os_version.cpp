#include "platform/os_version.h"

#include <sys/utsname.h>

#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/linux/os_release.h"

namespace orvane {

namespace {

std::optional<std::string> pretty_name() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(path);
    if (!in) continue;
    return os_release_pretty_name(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  return std::nullopt;
}

}  // namespace

OsVersion read_os_version() {
  OsVersion version{pretty_name(), std::nullopt};
  utsname u;
  if (uname(&u) == 0 && u.release[0] != '\0') version.build = u.release;
  return version;
}

std::uint64_t uptime_seconds() {
  // The clock behind /proc/uptime: it keeps counting through suspend.
  timespec t{};
  if (clock_gettime(CLOCK_BOOTTIME, &t) != 0) return 0;
  return static_cast<std::uint64_t>(t.tv_sec);
}

}  // namespace orvane
