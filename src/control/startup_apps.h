#pragma once

#include <vector>

#include "control/startup_app.h"
#include "platform/registry.h"

namespace orvane {

// The startup apps of the three Run lists; never fails (unreadable sources add nothing).
// Without arguments: this system's, from its autostart folders where it has them.
std::vector<StartupApp> list_startup_apps();
std::vector<StartupApp> list_startup_apps(const Registry& registry);

}  // namespace orvane
