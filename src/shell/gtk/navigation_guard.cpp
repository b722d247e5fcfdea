/*
 * Connects one handler to the view's decide-policy signal, which ignores navigation and new-window
 * decisions whose address is_app_uri rejects and leaves other decisions to WebKit.
 */
#include "shell/gtk/navigation_guard.h"

#include "shell/page_policy.h"

namespace orvane {

namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A request without an address falls through to the refusal. FALSE lets WebKit's default
  // handling go on; TRUE below tells it the decision is settled.
  if (uri != nullptr && is_app_uri(uri)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace

void guard_navigation(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
}

}  // namespace orvane
