// The user's build: no automation switch.
#include "shell/gtk/automation.h"

namespace orvane {

bool automation_requested(int, char**) { return false; }

void allow_automation(WebKitWebContext*, WebKitWebView*) {}

}  // namespace orvane
