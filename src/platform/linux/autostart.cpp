#include "platform/autostart.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "base/number_text.h"
#include "platform/directory.h"
#include "platform/linux/kept_autostart_files.h"

namespace orvane {

namespace {

// An autostart entry is a few hundred bytes; a larger file is not one to read whole.
constexpr std::size_t kLargestEntry = 64 * 1024;

std::string errno_text(int code) {
  return std::generic_category().message(code) + " (os error " + fixed_text(code, 0) + ")";
}

// A folder from the environment counts only as an absolute path, as XDG asks.
std::optional<std::string> absolute_env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> user_folder() {
  if (const auto config = absolute_env("XDG_CONFIG_HOME")) return *config + "/autostart";
  if (const auto home = absolute_env("HOME")) return *home + "/.config/autostart";
  return std::nullopt;
}

std::vector<std::string> system_folders() {
  std::vector<std::string> folders;
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  const std::string_view list = dirs && *dirs ? dirs : "/etc/xdg";
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t end = std::min(list.find(':', at), list.size());
    const std::string_view dir = list.substr(at, end - at);
    if (dir.starts_with('/')) folders.push_back(std::string(dir) + "/autostart");
    at = end + 1;
  }
  return folders;
}

bool plain_name(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Links are followed: packages and users link entries from the applications folder. Only a
// regular file is read, so a FIFO or device planted under the name cannot block the read.
std::optional<std::string> read_entry(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> text;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= kLargestEntry) {
    std::string buffer(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < buffer.size()) {
      const ssize_t n = read(fd, buffer.data() + got, buffer.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    buffer.resize(got);
    text = std::move(buffer);
  }
  close(fd);
  return text;
}

// The .desktop files of one folder, by name; nullopt for a file that could not be read. The
// folder is stamped (an entry added, removed or renamed changes it), and each entry read.
std::map<std::string, std::optional<std::string>> entries_of(const std::string& folder, platform::FileStamps& seen) {
  std::map<std::string, std::optional<std::string>> found;
  std::vector<std::string> names;
  seen.add(folder);
  list_directory(folder, [&](const DirectoryEntry& e) {
    if (!e.directory && !e.error && e.name.ends_with(".desktop") && plain_name(e.name)) names.emplace_back(e.name);
  });
  for (const auto& name : names) {
    const std::string path = folder + "/" + name;
    seen.add(path);
    found.emplace(name, read_entry(path));
  }
  return found;
}

std::vector<AutostartFile> read_autostart_files(const std::vector<std::string>& folders, platform::FileStamps& seen) {
  std::map<std::string, AutostartFile> byName;
  // A user's file that is there but unreadable still hides the system's of that name, so it
  // is neither listed nor replaced by a switch.
  std::set<std::string> unreadable;
  if (!folders.front().empty()) {
    for (auto& [name, text] : entries_of(folders.front(), seen)) {
      if (!text) unreadable.insert(name);
      byName[name] = {name, std::move(text), std::nullopt};
    }
  }
  for (auto folder = folders.begin() + 1; folder != folders.end(); ++folder) {
    for (auto& [name, text] : entries_of(*folder, seen)) {
      if (!text || unreadable.contains(name)) continue;
      AutostartFile& file = byName[name];
      file.name = name;
      if (!file.systemText) file.systemText = std::move(text);  // the first folder listed wins
    }
  }
  std::vector<AutostartFile> files;
  for (auto& [name, file] : byName) files.push_back(std::move(file));
  return files;
}

// mkdir -p for the user's folder; the folders it makes are the user's alone to change.
bool make_folders(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    if (mkdir(path.substr(0, at).c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

const std::vector<AutostartFile>& kept_autostart_files(KeptAutostartFiles& kept) {
  std::vector<std::string> folders{user_folder().value_or("")};
  for (auto& folder : system_folders()) folders.push_back(std::move(folder));
  if (folders != kept.folders) {
    kept.folders = std::move(folders);
    kept.answer.value.reset();
  }
  return platform::answer_from_files(
      kept.answer, [&kept](platform::FileStamps& seen) { return read_autostart_files(kept.folders, seen); });
}

std::optional<std::vector<AutostartFile>> list_autostart_files() {
  // Listed with every analysis: the folders are read again only once something in them changed.
  static std::mutex mutex;
  static KeptAutostartFiles kept;
  std::lock_guard lock(mutex);
  return kept_autostart_files(kept);
}

Result<Done> write_user_autostart_file(std::string_view name, std::string_view text) {
  const auto folder = user_folder();
  if (!folder || !plain_name(name)) return Failure{"couldn't find your autostart folder"};
  if (!make_folders(*folder)) return Failure{"couldn't create your autostart folder: " + errno_text(errno)};
  const std::string path = *folder + "/" + std::string(name);
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failure{"couldn't save the startup setting: " + errno_text(errno)};
  std::size_t written = 0;
  int error = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (error == 0 && (fchmod(fd, 0644) != 0 || fsync(fd) != 0)) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return Failure{"couldn't save the startup setting: " + errno_text(error)};
  }
  return Done{};
}

Result<Done> remove_user_autostart_file(std::string_view name) {
  const auto folder = user_folder();
  if (!folder || !plain_name(name)) return Failure{"couldn't find your autostart folder"};
  const std::string path = *folder + "/" + std::string(name);
  if (unlink(path.c_str()) != 0 && errno != ENOENT) {
    return Failure{"couldn't save the startup setting: " + errno_text(errno)};
  }
  return Done{};
}

}  // namespace orvane
