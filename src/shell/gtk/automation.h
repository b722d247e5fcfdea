#pragma once

#include <webkit2/webkit2.h>

namespace orvane {

// Lets a WebDriver session (WebKitWebDriver) drive the one view. Only called when the app
// was started with --automation; the view must have been made "controlled by automation".
void allow_automation(WebKitWebContext* context, WebKitWebView* view);

}  // namespace orvane
