#include "platform/os_version.h"

#include <sys/utsname.h>

#include <ctime>
#include <mutex>

#include "platform/linux/os_release.h"

namespace orvane {

OsVersion read_os_version() {
  // Read with every analysis; the file is read again only once it has changed.
  static std::mutex mutex;
  static platform::StampedAnswer<std::optional<std::string>> kept;
  OsVersion version;
  {
    std::lock_guard lock(mutex);
    version.name = pretty_name_under("", kept);
  }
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
