#pragma once

#include <webkit2/webkit2.h>

namespace orvane {

// Refuses every navigation, in any frame, and every new window whose address is not the
// app's own, so no other page ever runs where the bridge can be reached.
void guard_navigation(WebKitWebView* view);

}  // namespace orvane
