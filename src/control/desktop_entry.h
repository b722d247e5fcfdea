#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The keys of a .desktop file's [Desktop Entry] group that decide a startup entry.
struct DesktopEntry {
  std::string name;  // Name, unlocalized
  std::string exec;  // Exec, escapes resolved
  bool hidden = false;                   // Hidden=true: the entry is deleted for this user
  std::optional<bool> gnomeAutostart;    // X-GNOME-Autostart-enabled
};

// The [Desktop Entry] group of `text`; nullopt when the text has no such group. Lines it
// cannot read are skipped, as desktop environments do.
std::optional<DesktopEntry> read_desktop_entry(std::string_view text);

// Whether a desktop environment starts the entry at sign-in.
inline bool autostarts(const DesktopEntry& entry) { return !entry.hidden && entry.gnomeAutostart.value_or(true); }

// `text` with `key`=`value` in its [Desktop Entry] group: the key's line replaced where it
// is present, else added as the group's first key; every other line is kept as it was.
std::string with_desktop_key(std::string_view text, std::string_view key, std::string_view value);

}  // namespace orvane
