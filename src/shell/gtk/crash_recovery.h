#pragma once

#include <webkit2/webkit2.h>

namespace orvane {

// When the web process dies (crash, out of memory, killed by another tool), WebKit leaves the
// view blank and frozen. This loads the page again in a fresh web process: at once, or after
// a pause when the last reload was only moments ago, so a page that keeps crashing cannot
// spin the machine.
void reload_after_crash(WebKitWebView* view);

}  // namespace orvane
