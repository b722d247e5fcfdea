/*
 * Lists folders and answers questions about paths through POSIX calls. list_directory hands
 * entries to a callback one at a time and does not follow links, while canonical_path and
 * is_directory do.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace orvane {

bool list_directory(const std::string& path, const std::function<void(const DirectoryEntry&)>& on_entry) {
  // O_NOFOLLOW: a folder swapped for a link after it was listed is still not followed.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // From here the DIR owns fd and closedir closes it; only a failed fdopendir leaves it to be
  // closed by hand.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
  if (!dir) {
    close(fd);
    return false;
  }
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart, so it
    // is cleared before each call.
    errno = 0;
    const dirent* e = readdir(dir.get());
    if (!e) {
      if (errno != 0) on_entry(DirectoryEntry{.name = {}, .error = true});
      return true;
    }
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    // The name is a view into readdir's buffer, so a callback that keeps it must copy it.
    DirectoryEntry entry{.name = name};
    if (e->d_type == DT_DIR) {
      entry.directory = true;
    } else if (e->d_type == DT_LNK) {
      entry.link = true;
    } else {
      // Reached for files, whose size is needed, and where the file system gives no type.
      struct stat st;
      if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        entry.error = true;
      } else if (S_ISLNK(st.st_mode)) {
        entry.link = true;
      } else if (S_ISDIR(st.st_mode)) {
        entry.directory = true;
      } else {
        entry.size = static_cast<std::uint64_t>(st.st_size);
      }
    }
    on_entry(entry);
  }
}

std::optional<std::string> canonical_path(const std::string& path) {
  const std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string join_path(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // "/" and "etc" give "/etc", without a second slash.
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string path_key(std::string_view canonical) { return std::string(canonical); }

}  // namespace orvane
