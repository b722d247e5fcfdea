#include "platform/system_checks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>

#include "base/text_trim.h"
#include "platform/directory.h"
#include "platform/linux/apt_config.h"
#include "platform/linux/system_check_files.h"

namespace orvane {

using platform::FileStamps;
using platform::StampedAnswer;

namespace {

// Configuration files are small; a larger one is not read past this.
constexpr std::size_t kLargestConfig = 1 << 20;

std::optional<std::string> read_file(const std::string& path, FileStamps& seen) {
  seen.add(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Grown as read: a buffer of the largest size up front cost a megabyte of page faults per file.
  std::string text;
  std::array<char, 4096> chunk{};
  while (text.size() < kLargestConfig) {
    in.read(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), kLargestConfig - text.size())));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) return std::nullopt;
  return text;
}

bool exists(const std::string& path, FileStamps& seen) { return seen.add(path).exists; }

// A unit turned off with `systemctl mask` is a link to /dev/null.
bool masked(const std::string& path, FileStamps& seen) {
  seen.add(path);
  const auto target = canonical_path(path);
  return target && *target == "/dev/null";
}

// ufw's ENABLED=yes|no (quotes allowed); nullopt when the file or the line is missing.
std::optional<bool> ufw_enabled(const std::string& conf, FileStamps& seen) {
  const auto text = read_file(conf, seen);
  if (!text) return std::nullopt;
  std::string value;  // the last ENABLED= line decides
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    std::string_view l = trim_space(line);
    if (!l.starts_with("ENABLED=")) continue;
    l.remove_prefix(8);
    if (l.size() >= 2 && (l.front() == '"' || l.front() == '\'') && l.back() == l.front()) l = l.substr(1, l.size() - 2);
    value = ascii_lower(l);
  }
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

// The names APT itself reads from a .d folder: letters, digits, '_', '-', '.', and no
// leftover of a package upgrade.
bool apt_reads(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  if (!std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
      })) {
    return false;
  }
  for (const std::string_view leftover : {".dpkg-old", ".dpkg-dist", ".dpkg-new", ".dpkg-tmp", ".bak", ".disabled"}) {
    if (name.ends_with(leftover)) return false;
  }
  return name.find(".ucf-") == std::string_view::npos;
}

std::optional<AptOptions> apt_options(const std::string& root, FileStamps& seen) {
  std::vector<std::string> names;
  const std::string folder = root + "/etc/apt/apt.conf.d";
  seen.add(folder);  // a file added, removed or renamed there changes the folder
  if (!list_directory(folder, [&](const DirectoryEntry& e) {
        if (!e.directory && apt_reads(e.name)) names.emplace_back(e.name);
      })) {
    return std::nullopt;
  }
  std::sort(names.begin(), names.end());
  AptOptions options;
  for (const auto& name : names) {
    if (const auto text = read_file(folder + "/" + name, seen)) read_apt_config(*text, options);
  }
  if (const auto text = read_file(root + "/etc/apt/apt.conf", seen)) read_apt_config(*text, options);
  return options;
}

// A periodic setting counts days ("0" off); "always" is allowed for some. Unset is off.
bool periodic_on(const AptOptions& options, const std::string& key, bool unset) {
  const auto found = options.find(key);
  if (found == options.end()) return unset;
  const std::string& v = found->second;
  if (v == "always") return true;
  long days = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), days);
  return ec == std::errc{} && end == v.data() + v.size() && days != 0;
}

}  // namespace

FirewallFacts firewall_facts_under(const std::string& root, FileStamps& seen) {
  const std::string ufwConf = root + "/etc/ufw/ufw.conf";
  const bool ufw = exists(ufwConf, seen);
  const bool firewalld = exists(root + "/usr/sbin/firewalld", seen) || exists(root + "/etc/firewalld", seen);
  const std::string firewalldLink = root + "/etc/systemd/system/multi-user.target.wants/firewalld.service";
  const bool firewalldOn =
      firewalld && exists(firewalldLink, seen) && !masked(root + "/etc/systemd/system/firewalld.service", seen);
  const std::optional<bool> ufwOn = ufw ? ufw_enabled(ufwConf, seen) : std::nullopt;
  if (ufw && (ufwOn.value_or(false) || !firewalldOn)) return {"ufw", ufwOn};
  if (firewalld) return {"firewalld", firewalldOn};
  return {};
}

UpdateFacts update_facts_under(const std::string& root, FileStamps& seen) {
  UpdateFacts facts;
  const std::string flag = root + "/var/run/reboot-required";
  facts.restartRequired = exists(flag, seen);
  if (facts.restartRequired) {
    if (const auto text = read_file(flag + ".pkgs", seen)) {
      std::istringstream lines(*text);
      for (std::string line; std::getline(lines, line);) {
        std::string name(trim_space(line));
        if (!name.empty() && std::find(facts.restartPackages.begin(), facts.restartPackages.end(), name) ==
                                 facts.restartPackages.end()) {
          facts.restartPackages.push_back(std::move(name));
        }
      }
    }
  }
  if (const auto options = apt_options(root, seen)) {
    const std::string timerLink = root + "/etc/systemd/system/timers.target.wants/apt-daily-upgrade.timer";
    const bool timer = exists(timerLink, seen) && !masked(root + "/etc/systemd/system/apt-daily-upgrade.timer", seen);
    facts.automaticUpdates = timer && periodic_on(*options, "apt::periodic::enable", true) &&
                             periodic_on(*options, "apt::periodic::unattended-upgrade", false);
  }
  return facts;
}

FirewallFacts firewall_facts_under(const std::string& root, StampedAnswer<FirewallFacts>& kept) {
  return answer_from_files(kept, [&root](FileStamps& seen) { return firewall_facts_under(root, seen); });
}

UpdateFacts update_facts_under(const std::string& root, StampedAnswer<UpdateFacts>& kept) {
  return answer_from_files(kept, [&root](FileStamps& seen) { return update_facts_under(root, seen); });
}

FirewallFacts firewall_facts_under(const std::string& root) {
  FileStamps seen;
  return firewall_facts_under(root, seen);
}

UpdateFacts update_facts_under(const std::string& root) {
  FileStamps seen;
  return update_facts_under(root, seen);
}

// Polled with every analysis, read from the files only when one of them has changed. The
// command path holds the metrics lock; the kept answers have their own for other callers.
std::optional<FirewallFacts> read_firewall_facts() {
  static std::mutex mutex;
  static StampedAnswer<FirewallFacts> kept;
  std::lock_guard lock(mutex);
  return firewall_facts_under("", kept);
}

std::optional<UpdateFacts> read_update_facts() {
  static std::mutex mutex;
  static StampedAnswer<UpdateFacts> kept;
  std::lock_guard lock(mutex);
  return update_facts_under("", kept);
}

}  // namespace orvane
