#include "shell/gtk/crash_recovery.h"

#include <string>

#include "shell/page_policy.h"

namespace orvane {

namespace {

constexpr gint64 kPauseUs = 10 * G_USEC_PER_SEC;

struct Recovery {
  gint64 lastReload = 0;  // monotonic microseconds; 0 before the first
  guint pending = 0;      // the timer of a reload still to come
};

gboolean reload(gpointer view) {
  auto* recovery = static_cast<Recovery*>(g_object_get_data(G_OBJECT(view), "orvane-recovery"));
  recovery->pending = 0;
  recovery->lastReload = g_get_monotonic_time();
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), std::string(kAppEntryUri).c_str());
  return G_SOURCE_REMOVE;
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer data) {
  auto* recovery = static_cast<Recovery*>(data);
  if (recovery->pending != 0) return;
  const gint64 since = g_get_monotonic_time() - recovery->lastReload;
  if (recovery->lastReload == 0 || since >= kPauseUs) {
    reload(view);
  } else {
    recovery->pending = g_timeout_add(static_cast<guint>((kPauseUs - since) / 1000), reload, view);
  }
}

void forget(gpointer data) {
  auto* recovery = static_cast<Recovery*>(data);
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
