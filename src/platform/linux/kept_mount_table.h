#pragma once

#include <vector>

#include "platform/linux/mount_table.h"

namespace orvane {

// This process's mount table, kept between calls with /proc/self/mountinfo held open: the
// kernel marks that open file when a mount comes, goes or moves (poll reports POLLPRI), and
// only then is the table read again. Without the file, every call reads afresh.
class KeptMountTable {
 public:
  KeptMountTable();
  KeptMountTable(const KeptMountTable&) = delete;
  KeptMountTable& operator=(const KeptMountTable&) = delete;
  ~KeptMountTable();

  // The table as it is now, and whether it was read again for this call.
  const std::vector<MountEntry>& current(bool* reread = nullptr);
  int reads() const { return reads_; }  // for tests

 private:
  int fd_;
  bool read_ = false;
  int reads_ = 0;
  std::vector<MountEntry> entries_;
};

}  // namespace orvane
