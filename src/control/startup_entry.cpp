/*
 * Turns one startup value, a name and its command, into the StartupApp record that gets listed.
 * startup_entry asks the catalog first; on a miss it cuts the program path out of the command and
 * derives publisher and explanation from that path. This is text work only: paths are not looked
 * up on disk, and the enabled state comes from the caller. startup_program_path returns a view
 * into the command, whose storage must outlive it.
 */
#include "control/startup_entry.h"

#include <vector>

#include "base/text_trim.h"
#include "control/startup_catalog.h"
#include "platform/system_words.h"

namespace orvane {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The components of a path after its prefix (a drive "C:" or a share "\\server\share"),
// without empty and "." components.
std::vector<std::string_view> path_components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  std::size_t prefix_parts = 0;
  if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
    // Server and share are dropped by count in the loop below: "\\server\share\Team\foo.exe"
    // leaves "Team" and "foo.exe".
    prefix_parts = 2;
  } else if (path.size() >= 2 && path[1] == ':' &&
             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    i = 2;
  }
  // i equals the size for an empty path or after a trailing separator; substr accepts that
  // position and the empty part is dropped.
  while (i <= path.size()) {
    std::size_t end = i;
    while (end < path.size() && !is_separator(path[end])) ++end;
    const auto part = path.substr(i, end - i);
    if (!part.empty() && part != ".") {
      if (prefix_parts > 0) {
        --prefix_parts;
      } else {
        parts.push_back(part);
      }
    }
    i = end + 1;
  }
  return parts;
}

}  // namespace

std::string_view startup_program_path(std::string_view command) {
  const std::string_view text = trim_space(command);
  if (text.empty()) return text;
  if (text.front() == '"') {
    const auto rest = text.substr(1);
    // Without a closing quote find gives npos, and substr then keeps the whole rest, arguments
    // included.
    return rest.substr(0, rest.find('"'));
  }
  // The offset found in the lowered copy is applied to the original, so lowering must not move any
  // byte.
  if (const auto exe = ascii_lower(text).find(".exe"); exe != std::string::npos) return text.substr(0, exe + 4);
  return first_word(text);
}

std::string publisher_from_path(std::string_view program_path) {
  const auto parts = path_components(program_path);
  // The last component is the program itself, so at least two are needed. ".." is not resolved and
  // names no folder.
  if (parts.size() < 2 || parts[parts.size() - 2] == "..") return "Unknown publisher";
  return std::string(parts[parts.size() - 2]);
}

std::string default_startup_explanation(std::string_view program_path) {
  return "Starts automatically when you sign in to " + std::string(system_words().system) + ". It runs \"" +
         std::string(program_path) +
         "\". Turning it off doesn't uninstall anything — the program just won't launch by itself, and you can "
         "turn it back on here anytime.";
}

bool approved_value_disables(std::span<const std::uint8_t> approved) {
  // The emptiness test must come first, since an empty span has no element 0.
  return !approved.empty() && (approved[0] & 1) != 0;
}

StartupApp startup_entry(std::string_view prefix, std::string_view name, std::string_view command, bool enabled) {
  StartupApp app;
  // set_startup_app_enabled splits this id at its first colon, so a prefix must not contain one,
  // while a name may.
  app.id = std::string(prefix) + ":" + std::string(name);
  app.name = std::string(name);
  app.enabled = enabled;
  if (const CatalogRow* row = find_catalog_row(catalog_match_text(name, command))) {
    app.publisher = std::string(row->publisher);
    app.impact = std::string(row->impact);
    app.explanation = std::string(row->explanation);
  } else {
    const auto program = startup_program_path(command);
    app.publisher = publisher_from_path(program);
    // The catalog rows use only "low", "medium" and "high", so "none" marks an entry without a
    // row.
    app.impact = "none";
    app.explanation = default_startup_explanation(program);
  }
  return app;
}

}  // namespace orvane
