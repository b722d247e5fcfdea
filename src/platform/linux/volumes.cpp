#include "platform/volumes.h"

#include <dirent.h>
#include <sys/statvfs.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/directory.h"
#include "platform/linux/mount_table.h"

namespace orvane {

namespace {

// Canonical device path -> label, from the links udev keeps.
std::map<std::string, std::string> volume_labels() {
  std::map<std::string, std::string> labels;
  const std::string root = "/dev/disk/by-label";
  list_directory(root, [&](const DirectoryEntry& e) {
    if (const auto device = canonical_path(join_path(root, e.name))) labels.emplace(*device, unescape_mount_text(e.name));
  });
  return labels;
}

std::vector<MountEntry> mount_table() {
  std::ifstream in("/proc/self/mountinfo");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return parse_mount_table(text);
}

}  // namespace

std::vector<Volume> list_volumes() {
  std::vector<Volume> volumes;
  std::set<std::string> seen;
  std::map<std::string, std::string> labels;
  bool labelsRead = false;
  for (const auto& m : mount_table()) {
    // Storage lives on block devices; proc, tmpfs, overlays and the like do not, and
    // squashfs images are always full by design.
    if (!m.source.starts_with("/dev/") || m.type == "squashfs") continue;
    if (!seen.insert(m.device).second) continue;
    struct statvfs st;
    if (statvfs(m.mountPoint.c_str(), &st) != 0) continue;
    if (!labelsRead) {
      labels = volume_labels();
      labelsRead = true;
    }
    const auto source = canonical_path(unescape_mount_text(m.source)).value_or(m.source);
    const auto label = labels.find(source);
    volumes.push_back({m.mountPoint, label == labels.end() ? "" : label->second,
                       static_cast<std::uint64_t>(st.f_blocks) * st.f_frsize,
                       static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize});
  }
  return volumes;
}

}  // namespace orvane
