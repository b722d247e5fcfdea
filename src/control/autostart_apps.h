#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "control/startup_app.h"
#include "platform/autostart.h"

namespace orvane {

// One startup app per autostart file name that holds a desktop entry, the user's file
// deciding over the system's; ids are "xdg:" and the file name.
std::vector<StartupApp> autostart_apps(const std::vector<AutostartFile>& files);

// What switching `file` means for the user's file: its new text, or nullopt to remove it
// (only an override that did nothing but switch a system entry off).
std::optional<std::string> switched_user_text(const AutostartFile& file, bool enabled);

// Switches the entry of an id of autostart_apps among `files`, writing only the user's folder.
Result<Done> set_autostart_app_enabled(const std::vector<AutostartFile>& files, std::string_view id, bool enabled);

}  // namespace orvane
