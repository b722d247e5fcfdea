#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace orvane {

// One autostart file name with the texts of the user's file and of the first system file of
// that name (the user's overrides the system's).
struct AutostartFile {
  std::string name;  // "foo.desktop"
  std::optional<std::string> userText;
  std::optional<std::string> systemText;
};

// Every autostart file, by name; nullopt on a system without autostart folders (Windows keeps
// its startup apps in the registry). Folders: $XDG_CONFIG_HOME/autostart (else
// ~/.config/autostart), then each of $XDG_CONFIG_DIRS (else /etc/xdg) + /autostart.
std::optional<std::vector<AutostartFile>> list_autostart_files();

// The user's file of that name replaced as a whole (a crash leaves the old or the new text,
// never a part), or removed. System files are never written.
Result<Done> write_user_autostart_file(std::string_view name, std::string_view text);
Result<Done> remove_user_autostart_file(std::string_view name);

}  // namespace orvane
