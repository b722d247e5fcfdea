// The test build: `--automation` lets WebKitWebDriver drive the window.
#include "shell/gtk/automation.h"

#include <string_view>

#include "shell/app_context.h"

namespace orvane {

namespace {

// Hands the session the view that already exists, so a driver works on the real window and no
// second view is made.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer view) { return WEBKIT_WEB_VIEW(view); }

// Runs when a driver connects. The view arrives as the signal's user data, passed along from
// allow_automation to the session's own signal.
void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(kProductName).c_str());
  webkit_application_info_set_version(info, 1, 6, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), view);
}

}  // namespace

bool automation_requested(int argc, char** argv) {
  // Starts at 1 because argv[0] is the program's name. The match is exact: "--automation=1" does
  // not count.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") return true;
  }
  return false;
}

void allow_automation(WebKitWebContext* context, WebKitWebView* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), view);
}

}  // namespace orvane
