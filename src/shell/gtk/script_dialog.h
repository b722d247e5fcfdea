#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace orvane {

// The page's alert() and confirm() as Orvane's own dialogs over the window: titled with the
// product name, Cancel the default button of a confirmation. Other kinds keep WebKit's.
void use_own_script_dialogs(WebKitWebView* view, GtkWindow* window);

}  // namespace orvane
