#include "platform/os_version.h"

#include <sys/utsname.h>

#include <ctime>
#include <fstream>

namespace orvane {

namespace {

// os-release values follow shell quoting: strip the quotes, undo backslash escapes.
std::string unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

std::optional<std::string> pretty_name() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(path);
    if (!in) continue;
    std::string line;
    while (std::getline(in, line)) {
      if (line.starts_with("PRETTY_NAME=")) {
        auto name = unquote(std::string_view(line).substr(12));
        if (!name.empty()) return name;
      }
    }
    return std::nullopt;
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
