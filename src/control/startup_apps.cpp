#include "control/startup_apps.h"

namespace orvane {

std::vector<StartupApp> list_startup_apps() { return {}; }

}  // namespace orvane
