/*
 * Loads the entry page again when the web process ends, either at once or from a timer. A record
 * attached to the view carries the last reload time and the waiting timer from one callback to the
 * next, and goes away with the view.
 */
#include "shell/gtk/crash_recovery.h"

#include <chrono>
#include <optional>
#include <string>

#include "shell/page_policy.h"
#include "shell/restart_pacing.h"

namespace orvane {

namespace {

struct Recovery {
  std::optional<std::chrono::steady_clock::time_point> lastReload;
  guint pending = 0;  // the timer of a reload still to come
};

gboolean reload(gpointer view) {
  auto* recovery = static_cast<Recovery*>(g_object_get_data(G_OBJECT(view), "orvane-recovery"));
  // The timer ends with this call, so its id must be cleared or forget would try to remove a
  // source that is gone.
  recovery->pending = 0;
  recovery->lastReload = std::chrono::steady_clock::now();
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), std::string(kAppEntryUri).c_str());
  return G_SOURCE_REMOVE;
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer data) {
  auto* recovery = static_cast<Recovery*>(data);
  // A reload is already on its way and will cover this end of the process as well.
  if (recovery->pending != 0) return;
  const auto delay = restart_delay(recovery->lastReload, std::chrono::steady_clock::now());
  if (delay.count() == 0) {
    reload(view);
  } else {
    recovery->pending = g_timeout_add(static_cast<guint>(delay.count()), reload, view);
  }
}

void forget(gpointer data) {
  auto* recovery = static_cast<Recovery*>(data);
  // The timer holds a bare pointer to the view and must not fire once the view is gone.
  if (recovery->pending != 0) g_source_remove(recovery->pending);
  delete recovery;
}

}  // namespace

void reload_after_crash(WebKitWebView* view) {
  auto* recovery = new Recovery;
  g_object_set_data_full(G_OBJECT(view), "orvane-recovery", recovery, forget);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_terminated), recovery);
}

}  // namespace orvane
