#include "platform/linux/file_stamps.h"

#include <sys/stat.h>

#include <ctime>

namespace orvane::platform {

namespace {

std::int64_t nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::int64_t now_ns() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return nanoseconds(t);
}

}  // namespace

FileStamp stamp_path(const std::string& path) {
  struct stat st {};
  FileStamp stamp;
  if (lstat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.modifiedNs = nanoseconds(st.st_mtim);
  stamp.changedNs = nanoseconds(st.st_ctim);
  stamp.link = S_ISLNK(st.st_mode);
  // A link stays the same when the file it names is replaced (a unit masked by a link to
  // /dev/null, os-release): its target is stamped too.
  if (stamp.link && stat(path.c_str(), &st) == 0) {
    stamp.targetInode = st.st_ino;
    stamp.targetChangedNs = nanoseconds(st.st_ctim);
  }
  return stamp;
}

FileStamp FileStamps::add(const std::string& path) {
  const FileStamp stamp = stamp_path(path);
  // A change always moves the change time, never back: only that one is compared to the clock.
  const std::int64_t settled = now_ns() - settle_.count();
  if (stamp.changedNs > settled || stamp.targetChangedNs > settled) unsettled_ = true;
  stamps_.emplace_back(path, stamp);
  return stamp;
}

bool FileStamps::still_current() const {
  if (unsettled_) return false;
  for (const auto& [path, stamp] : stamps_) {
    if (!(stamp_path(path) == stamp)) return false;
  }
  return true;
}

}  // namespace orvane::platform
