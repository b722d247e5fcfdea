#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// One entry of a directory listing, as the listing itself reports it (nothing is opened).
struct DirectoryEntry {
  std::string_view name;
  bool error = false;      // the listing could not describe this entry
  bool link = false;       // a symbolic link or junction: never to be followed
  bool directory = false;  // a real directory (links are never directories here)
  std::uint64_t size = 0;  // file size in bytes; 0 for directories and links
};

// Lists `path` without following links, calling on_entry for every entry but "." and "..".
// Returns false when the listing cannot be started (nothing is reported then).
bool list_directory(const std::string& path, const std::function<void(const DirectoryEntry&)>& on_entry);

// The final path of `path` with every link resolved; nullopt when it cannot be resolved.
std::optional<std::string> canonical_path(const std::string& path);

bool is_directory(const std::string& path);

// `name` appended to `folder` with this system's separator.
std::string join_path(std::string_view folder, std::string_view name);

// Text that is equal for two canonical paths exactly when they name one folder on this
// system: ASCII letters lowered where paths ignore case (Windows), the path itself elsewhere.
std::string path_key(std::string_view canonical);

}  // namespace orvane
