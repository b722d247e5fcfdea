#include "platform/volumes.h"

#include <dirent.h>
#include <sys/statvfs.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/directory.h"

namespace orvane {

namespace {

// Mount tables write blanks and backslashes in octal (\040); udev writes \x20 in link names.
std::string unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto digit = [&](std::size_t k, int base) {
      const char c = text[k];
      if (c >= '0' && c <= '9') return c - '0' < base ? c - '0' : -1;
      if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (text[i] == '\\' && i + 3 < text.size() && digit(i + 1, 8) >= 0 && digit(i + 2, 8) >= 0 &&
        digit(i + 3, 8) >= 0) {
      out += static_cast<char>(digit(i + 1, 8) * 64 + digit(i + 2, 8) * 8 + digit(i + 3, 8));
      i += 3;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && digit(i + 2, 16) >= 0 &&
               digit(i + 3, 16) >= 0) {
      out += static_cast<char>(digit(i + 2, 16) * 16 + digit(i + 3, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Canonical device path -> label, from the links udev keeps.
std::map<std::string, std::string> volume_labels() {
  std::map<std::string, std::string> labels;
  const std::string root = "/dev/disk/by-label";
  list_directory(root, [&](const DirectoryEntry& e) {
    if (const auto device = canonical_path(join_path(root, e.name))) labels.emplace(*device, unescape(e.name));
  });
  return labels;
}

struct Mount {
  std::string device;  // major:minor of the file system
  std::string mountPoint;
  std::string type;
  std::string source;
};

std::vector<Mount> mount_table() {
  std::vector<Mount> mounts;
  std::ifstream in("/proc/self/mountinfo");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint, word;
    fields >> id >> parent >> device >> root >> mountPoint;
    while (fields >> word && word != "-") {
    }
    Mount m{device, unescape(mountPoint), "", ""};
    fields >> m.type >> m.source;
    if (!m.source.empty()) mounts.push_back(std::move(m));
  }
  return mounts;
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
    const auto source = canonical_path(unescape(m.source)).value_or(m.source);
    const auto label = labels.find(source);
    volumes.push_back({m.mountPoint, label == labels.end() ? "" : label->second,
                       static_cast<std::uint64_t>(st.f_blocks) * st.f_frsize,
                       static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize});
  }
  return volumes;
}

}  // namespace orvane
