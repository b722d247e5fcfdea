#include "platform/volumes.h"

#include <dirent.h>
#include <sys/statvfs.h>

#include <map>
#include <mutex>
#include <set>

#include "platform/directory.h"
#include "platform/linux/file_stamps.h"
#include "platform/linux/kept_mount_table.h"

namespace orvane {

namespace {

constexpr const char* kLabelFolder = "/dev/disk/by-label";

// Canonical device path -> label, from the links udev keeps.
std::map<std::string, std::string> volume_labels() {
  std::map<std::string, std::string> labels;
  const std::string root = kLabelFolder;
  list_directory(root, [&](const DirectoryEntry& e) {
    if (const auto device = canonical_path(join_path(root, e.name))) labels.emplace(*device, unescape_mount_text(e.name));
  });
  return labels;
}

// A block-device mount as the volume list shows it, each device once.
struct BlockMount {
  std::string mountPoint;
  std::string label;
};

// What a volume list needs of the mount table besides each volume's free space: which mounts
// are storage, and their labels. Each link and folder looked at is stamped.
std::vector<BlockMount> block_mounts(const std::vector<MountEntry>& table, platform::FileStamps& seen) {
  std::vector<BlockMount> mounts;
  std::set<std::string> devices;
  std::vector<std::string> sources;
  for (const auto& m : table) {
    // Storage lives on block devices; proc, tmpfs, overlays and the like do not, and
    // squashfs images are always full by design.
    if (!m.source.starts_with("/dev/") || m.type == "squashfs") continue;
    if (!devices.insert(m.device).second) continue;
    const std::string source = unescape_mount_text(m.source);
    seen.add(source);
    sources.push_back(canonical_path(source).value_or(m.source));
    mounts.push_back({m.mountPoint, {}});
  }
  if (mounts.empty()) return mounts;
  seen.add(kLabelFolder);  // a label set, changed or removed changes its links there
  const auto labels = volume_labels();
  for (std::size_t i = 0; i < mounts.size(); ++i) {
    const auto label = labels.find(sources[i]);
    if (label != labels.end()) mounts[i].label = label->second;
  }
  return mounts;
}

}  // namespace

std::vector<Volume> list_volumes() {
  // Listed with every analysis: the mount table and the labels are read again only when they
  // have changed; each volume's free space is asked every time.
  static std::mutex mutex;
  static KeptMountTable table;
  static platform::StampedAnswer<std::vector<BlockMount>> kept;
  std::vector<BlockMount> mounts;
  {
    std::lock_guard lock(mutex);
    bool remounted = false;
    const auto& entries = table.current(&remounted);
    if (remounted) kept.value.reset();
    mounts = platform::answer_from_files(kept, [&](platform::FileStamps& seen) { return block_mounts(entries, seen); });
  }
  std::vector<Volume> volumes;
  for (auto& m : mounts) {
    struct statvfs st;
    if (statvfs(m.mountPoint.c_str(), &st) != 0) continue;
    volumes.push_back({std::move(m.mountPoint), std::move(m.label), static_cast<std::uint64_t>(st.f_blocks) * st.f_frsize,
                       static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize});
  }
  return volumes;
}

}  // namespace orvane
