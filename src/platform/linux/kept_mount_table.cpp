#include "platform/linux/kept_mount_table.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <string>

namespace orvane {

namespace {

constexpr const char* kMountInfo = "/proc/self/mountinfo";

// True once the mount table changed since the last poll of fd; the poll itself clears it.
bool marked_changed(int fd) {
  pollfd watch{fd, POLLPRI, 0};
  return ::poll(&watch, 1, 0) > 0 && (watch.revents & (POLLPRI | POLLERR)) != 0;
}

// The whole table from offset 0: the kernel writes it anew for such a read.
std::string read_from_start(int fd) {
  std::string text;
  std::array<char, 8192> chunk;
  for (;;) {
    const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(text.size()));
    if (n <= 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

KeptMountTable::KeptMountTable() : fd_(::open(kMountInfo, O_RDONLY | O_CLOEXEC)) {}

KeptMountTable::~KeptMountTable() {
  if (fd_ >= 0) ::close(fd_);
}

const std::vector<MountEntry>& KeptMountTable::current(bool* reread) {
  const bool changed = fd_ < 0 || !read_ || marked_changed(fd_);
  if (changed) {
    if (fd_ >= 0) {
      entries_ = parse_mount_table(read_from_start(fd_));
    } else {
      const int fd = ::open(kMountInfo, O_RDONLY | O_CLOEXEC);
      entries_ = fd >= 0 ? parse_mount_table(read_from_start(fd)) : std::vector<MountEntry>{};
      if (fd >= 0) ::close(fd);
    }
    read_ = true;
    ++reads_;
  }
  if (reread) *reread = changed;
  return entries_;
}

}  // namespace orvane
