/*
 * Turns autostart files into startup apps and switches them on or off. A file name can carry a
 * user's text and a system's text, and the user's wins wherever it exists. Listing parses the
 * winning text and fills in the details from the catalog or from defaults. Switching resolves an
 * id to one of the given files, works out what the user's text should become, and then writes or
 * removes the user's file.
 */
#include "control/autostart_apps.h"

#include <algorithm>

#include "base/text_replace.h"
#include "base/utf.h"
#include "control/desktop_entry.h"
#include "control/startup_catalog.h"
#include "control/startup_entry.h"
#include "platform/system_words.h"

namespace orvane {

namespace {

constexpr std::string_view kPrefix = "xdg";

// A user's text that is no desktop entry still wins, so that name drops out of the list instead of
// falling back to the system's text.
std::optional<std::string> effective_text(const AutostartFile& file) {
  return file.userText ? file.userText : file.systemText;
}

StartupApp app_from(const AutostartFile& file, const DesktopEntry& entry) {
  StartupApp app;
  app.id = std::string(kPrefix) + ":" + file.name;
  // The suffix is cut by length, "nameless.desktop" giving "nameless", so file names are expected
  // to end in it.
  app.name = entry.name.empty() ? file.name.substr(0, file.name.size() - std::string_view(".desktop").size())
                                : entry.name;
  app.enabled = autostarts(entry);
  const auto program = startup_program_path(entry.exec);
  if (const CatalogRow* row = find_catalog_row(catalog_match_text(app.name, entry.exec))) {
    app.publisher = std::string(row->publisher);
    app.impact = std::string(row->impact);
    // The catalog names the system Windows; an autostart entry belongs to this one.
    app.explanation = replace_all(row->explanation, "Windows", system_words().system);
  } else {
    // A program's folder (/usr/bin) says nothing of who made it.
    app.publisher = "Unknown publisher";
    app.impact = "none";
    app.explanation = default_startup_explanation(program);
  }
  return app;
}

}  // namespace

std::vector<StartupApp> autostart_apps(const std::vector<AutostartFile>& files) {
  std::vector<StartupApp> apps;
  for (const auto& file : files) {
    const auto text = effective_text(file);
    if (!text) continue;
    if (const auto entry = read_desktop_entry(*text)) apps.push_back(app_from(file, *entry));
  }
  return apps;
}

std::optional<std::string> switched_user_text(const AutostartFile& file, bool enabled) {
  // One of the two texts must be present; set_autostart_app_enabled checks that before it calls.
  const std::string base = *effective_text(file);
  if (!enabled) return with_desktop_key(base, "Hidden", "true");
  // Equality with what switching off would have written shows that the override holds no edits of
  // the user's own.
  if (file.userText && file.systemText && *file.userText == with_desktop_key(*file.systemText, "Hidden", "true")) {
    const auto system = read_desktop_entry(*file.systemText);
    // Removal only helps if the system entry starts by itself; if not, a showing override is
    // written below.
    if (system && autostarts(*system)) return std::nullopt;
  }
  std::string text = with_desktop_key(base, "Hidden", "false");
  const auto entry = read_desktop_entry(text);
  // Only an explicit false is overturned; an absent key already counts as on and is not added.
  if (entry && entry->gnomeAutostart == false) text = with_desktop_key(text, "X-GNOME-Autostart-enabled", "true");
  return text;
}

Result<Done> set_autostart_app_enabled(const std::vector<AutostartFile>& files, std::string_view id, bool enabled) {
  const auto colon = id.find(':');
  if (colon == std::string_view::npos) return Failure{"invalid startup app id: " + clip_utf8(id, kMaxQuotedInput)};
  const auto prefix = id.substr(0, colon);
  const auto name = id.substr(colon + 1);
  if (name.empty()) return Failure{"invalid startup app id: empty name"};
  if (prefix != kPrefix) return Failure{"unknown startup source: " + clip_utf8(prefix, kMaxQuotedInput)};
  // The name is compared with the listed files, never used to build a path from the id, so
  // "../foo.desktop" simply matches nothing.
  const auto file = std::find_if(files.begin(), files.end(), [&](const AutostartFile& f) { return f.name == name; });
  const auto text = file == files.end() ? std::nullopt : effective_text(*file);
  if (!text || !read_desktop_entry(*text)) {
    std::string message = "'";
    message.append(clip_utf8(name, kMaxQuotedInput)).append("' is no longer in the startup list — it may have been removed by another program");
    return Failure{message};
  }
  const auto user = switched_user_text(*file, enabled);
  return user ? write_user_autostart_file(file->name, *user) : remove_user_autostart_file(file->name);
}

}  // namespace orvane
