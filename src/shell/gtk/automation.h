#pragma once

#include <webkit2/webkit2.h>

namespace orvane {

// WebDriver automation exists only in a test build (CMake option ORVANE_AUTOMATION, turned on
// by the window lane): there `--automation` lets WebKitWebDriver drive the one view. The build
// users get reads no switch at all, so no local process can open the window to a driver.

// Whether this start asked for automation; the user's build always answers false.
bool automation_requested(int argc, char** argv);

// Lets a WebDriver session drive the one view; the view must have been made "controlled by
// automation". Does nothing in the user's build.
void allow_automation(WebKitWebContext* context, WebKitWebView* view);

}  // namespace orvane
