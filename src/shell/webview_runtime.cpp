/*
 * Turns registry entries into paths of WebView2 client libraries. For each of the two known keys,
 * version and folder are read and checked before they are joined, so a key that fails a check adds
 * nothing to the list. The disk is not consulted: a returned path may name a file that does not
 * exist.
 */
#include "shell/webview_runtime.h"

#include <optional>

#include "platform/registry_values.h"

namespace orvane {

namespace {

bool is_installed_version(std::string_view version) {
  int parts = 0;
  bool nonzero = false;
  std::size_t digits = 0;
  for (const char c : version) {
    if (c >= '0' && c <= '9') {
      // The count restarts at each dot, so it is a tenth digit within one part that is refused.
      if (++digits > 9) return false;
      nonzero = nonzero || c != '0';
    } else if (c == '.' && digits > 0) {
      ++parts;
      digits = 0;
    } else {
      return false;
    }
  }
  return parts == 3 && digits > 0 && nonzero;
}

// "C:\..." or "\\server\share\...": a folder a relative lookup cannot move.
bool is_absolute_folder(std::string_view path) {
  const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                     path[1] == ':' && path[2] == '\\';
  // One leading backslash is not enough, since such a path still depends on the current drive.
  return drive || path.starts_with("\\\\");
}

std::optional<std::string> client_of(const Registry& registry, RegistryRoot root, std::u16string_view path) {
  const auto key = open_key(registry, root, path, kKeyRead);
  if (!key.ok()) return std::nullopt;
  const auto version = read_registry_text(key.value, u"pv");
  const auto location = read_registry_text(key.value, u"location");
  if (!version || !location || !is_installed_version(*version) || !is_absolute_folder(*location)) return std::nullopt;
  return webview_client_path(*location, *version);
}

}  // namespace

std::string webview_client_path(std::string_view location, std::string_view version) {
  std::string path(location);
  // The folder may come with or without its closing backslash; either way one separator precedes
  // the version.
  if (!path.ends_with('\\')) path += '\\';
  return path + std::string(version) + "\\EBWebView\\x64\\EmbeddedBrowserWebView.dll";
}

std::vector<std::string> find_webview_runtimes(const Registry& registry) {
  std::vector<std::string> found;
  // The order of this list is the order of the result.
  for (const auto& [root, path] : {std::pair{RegistryRoot::local_machine, kWebViewClientsPerMachine},
                                   std::pair{RegistryRoot::current_user, kWebViewClientsPerUser}}) {
    if (auto client = client_of(registry, root, path)) found.push_back(std::move(*client));
  }
  return found;
}

}  // namespace orvane
