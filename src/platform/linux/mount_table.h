#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One line of /proc/self/mountinfo, as far as the volume list needs it.
struct MountEntry {
  std::string device;      // major:minor of the file system
  std::string mountPoint;  // unescaped
  std::string type;
  std::string source;      // as written (escaped)
};

// The mounts of a mountinfo text; lines without a source are skipped.
std::vector<MountEntry> parse_mount_table(std::string_view text);

// Undoes the octal escapes of mount tables (\040) and the \x20 escapes of udev link names.
std::string unescape_mount_text(std::string_view text);

}  // namespace orvane
