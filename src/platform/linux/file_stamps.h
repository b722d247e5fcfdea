#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::platform {

// What lstat (and, for a link, stat of its target) tells of a path: enough to see that it
// appeared, went, was replaced or was written, without opening it.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool link = false;
  std::uint64_t targetInode = 0;
  std::int64_t targetChangedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

FileStamp stamp_path(const std::string& path);

// The stamps of the paths an answer was read from, each taken before the path was read. A
// path changed within `settle` of its stamp may change again within the same tick of the file
// system's clock without its stamp changing, so such a stamp never counts as current.
class FileStamps {
 public:
  explicit FileStamps(std::chrono::nanoseconds settle = std::chrono::seconds(2)) : settle_(settle) {}

  // Stamps `path` now, before it is read; the stamp is returned for what it tells at once.
  FileStamp add(const std::string& path);
  bool still_current() const;

 private:
  std::chrono::nanoseconds settle_;
  bool unsettled_ = false;
  std::vector<std::pair<std::string, FileStamp>> stamps_;
};

// An answer read from files, kept until one of the files it was read from changes.
template <class T>
struct StampedAnswer {
  std::chrono::nanoseconds settle = std::chrono::seconds(2);
  std::optional<T> value;
  std::optional<FileStamps> stamps;
  int reads = 0;  // how often the files were read, for tests
};

// The kept answer while its files stamp as before; otherwise read(FileStamps&) afresh, which
// adds every path it looks at.
template <class T, class Read>
const T& answer_from_files(StampedAnswer<T>& kept, Read read) {
  if (!kept.value || !kept.stamps || !kept.stamps->still_current()) {
    FileStamps fresh(kept.settle);
    kept.value = read(fresh);
    kept.stamps = std::move(fresh);
    ++kept.reads;
  }
  return *kept.value;
}

}  // namespace orvane::platform
