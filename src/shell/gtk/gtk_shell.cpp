// The Linux shell: a GTK 3 window with a WebKitGTK web view.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "shell/app_shell.h"
#include "shell/gtk/automation.h"
#include "shell/gtk/bridge.h"
#include "shell/gtk/crash_recovery.h"
#include "shell/gtk/navigation_guard.h"
#include "shell/gtk/page_scheme.h"
#include "shell/gtk/script_dialog.h"
#include "shell/page_policy.h"

namespace orvane {

namespace {

std::string user_dir(const char* base) { return std::string(base) + "/orvane"; }

// Local storage and caches persist in the user's folders: XDG_DATA_HOME/orvane, XDG_CACHE_HOME/orvane.
WebKitWebContext* make_web_context() {
  const std::string data = user_dir(g_get_user_data_dir());
  const std::string cache = user_dir(g_get_user_cache_dir());
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  return context;
}

GList* icon_list(std::span<const EmbeddedFile> icons) {
  GList* list = nullptr;
  for (const auto& icon : icons) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    if (gdk_pixbuf_loader_write(loader, icon.bytes.data(), icon.bytes.size(), nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
      if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader)) list = g_list_append(list, g_object_ref(pixbuf));
    }
    g_object_unref(loader);
  }
  return list;
}

GtkWidget* make_window(const WindowConfig& config, std::span<const EmbeddedFile> icons) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* w = GTK_WINDOW(window);
  gtk_window_set_title(w, std::string(config.title).c_str());
  gtk_window_set_role(w, std::string(config.label).c_str());
  gtk_window_set_default_size(w, config.width, config.height);
  GdkGeometry hints{};
  hints.min_width = config.minWidth;
  hints.min_height = config.minHeight;
  gtk_window_set_geometry_hints(w, nullptr, &hints, GDK_HINT_MIN_SIZE);
  GList* list = icon_list(icons);
  gtk_window_set_icon_list(w, list);
  g_list_free_full(list, g_object_unref);
  return window;
}

void close_window(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

}  // namespace

Result<ShellBuilder> create_shell(int argc, char** argv) {
  const bool automation = automation_requested(argc, argv);
  // WebKit opens an unauthenticated inspector port that any local process may connect to when
  // these are set. Only a test build started for a WebDriver session keeps the one its driver
  // needs.
  if (!automation) g_unsetenv("WEBKIT_INSPECTOR_SERVER");
  g_unsetenv("WEBKIT_INSPECTOR_HTTP_SERVER");
  // The page runs a few small functions once a second. JavaScriptCore's optimizing tiers,
  // compiling them, cost the web process more memory (some 4 MiB, most of it taken in the
  // minutes after launch) and more CPU than they save. The web process inherits this; a value
  // the caller set is kept.
  g_setenv("JSC_useDFGJIT", "0", FALSE);
  // The program name is the identifier, so the desktop entry and the window match.
  g_set_prgname(std::string(kAppIdentifier).c_str());
  g_set_application_name(std::string(kProductName).c_str());
  if (!gtk_init_check(nullptr, nullptr)) return Failure{"cannot open the display"};
  ShellBuilder builder;
  builder.automation = automation;
  return builder;
}

// Started from a desktop entry, the error stream goes to the session's log.
void show_start_failure(const std::string&) {}

Result<Done> run_shell(ShellBuilder builder, const AppContext& context) {
  WebKitWebContext* web = make_web_context();
  register_page_scheme(web, context.pageAssets);

  Bridge bridge{context.bridgeToken, std::move(builder.handler), std::move(builder.waits)};
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  install_bridge(content, bridge);

  // Software rendering without compositing: the page is a few cards and charts, and
  // "never" spares the GL buffers (tens of megabytes) in every process.
  WebKitSettings* settings = webkit_settings_new_with_settings(
      "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER,
      "javascript-can-open-windows-automatically", FALSE, "enable-developer-extras", FALSE, nullptr);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager", content,
                                            "settings", settings, "is-controlled-by-automation",
                                            builder.automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  g_object_unref(content);
  GdkRGBA background;
  if (gdk_rgba_parse(&background, std::string(context.window.background).c_str())) {
    webkit_web_view_set_background_color(view, &background);
  }
  guard_navigation(view);
  reload_after_crash(view);
  if (builder.automation) allow_automation(web, view);
  // Loading starts the web process, the slowest step of a launch; the window is built and
  // shown while it starts.
  webkit_web_view_load_uri(view, std::string(kAppEntryUri).c_str());

  // The page is dark; the window's own widgets (its dialogs) follow it.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  GtkWidget* window = make_window(context.window, context.windowIcons);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  use_own_script_dialogs(view, GTK_WINDOW(window));
  g_signal_connect(view, "close", G_CALLBACK(close_window), window);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(view));

  gtk_main();
  g_object_unref(web);
  return Done{};
}

}  // namespace orvane
