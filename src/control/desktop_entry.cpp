#include "control/desktop_entry.h"

#include "base/text_trim.h"

namespace orvane {

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";

// The next line of `text` from `at` (without its end of line), moving `at` past it.
std::string_view next_line(std::string_view text, std::size_t& at) {
  const std::size_t end = text.find('\n', at);
  std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  at = end == std::string_view::npos ? text.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Key and value of a "Key=Value" line; the key trimmed, the value with leading blanks dropped.
std::optional<std::pair<std::string_view, std::string_view>> key_value(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || line.starts_with('#')) return std::nullopt;
  std::string_view value = line.substr(eq + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  return std::pair{trim_space(line.substr(0, eq)), value};
}

// The string escapes of the format: \s \n \t \r \\.
std::string unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char c = value[++i];
    out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return out;
}

std::optional<bool> boolean(std::string_view value) {
  const std::string_view v = trim_space(value);
  if (v == "true") return true;
  if (v == "false") return false;
  return std::nullopt;
}

}  // namespace

std::optional<DesktopEntry> read_desktop_entry(std::string_view text) {
  DesktopEntry entry;
  bool inGroup = false, found = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view line = next_line(text, at);
    if (line.starts_with('[')) {
      // Only the first [Desktop Entry] group counts; a repeated one is not read.
      inGroup = !found && trim_space(line) == kGroup;
      found = found || inGroup;
      continue;
    }
    if (!inGroup) continue;
    const auto kv = key_value(line);
    if (!kv) continue;
    const auto [key, value] = *kv;
    if (key == "Name") entry.name = unescaped(value);
    else if (key == "Exec") entry.exec = unescaped(value);
    else if (key == "Hidden") entry.hidden = boolean(value).value_or(false);
    else if (key == "X-GNOME-Autostart-enabled") entry.gnomeAutostart = boolean(value);
  }
  if (!found) return std::nullopt;
  return entry;
}

std::string with_desktop_key(std::string_view text, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value);
  std::string out;
  bool inGroup = false, seenGroup = false, written = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const std::string_view current = next_line(text, at);
    const std::string_view raw = text.substr(start, at - start);  // with its end of line
    if (current.starts_with('[')) {
      inGroup = !seenGroup && trim_space(current) == kGroup;
      out += raw;
      if (inGroup) {
        seenGroup = true;
        if (!raw.ends_with('\n')) out += '\n';
        out += line + "\n";
        written = true;
      }
      continue;
    }
    if (inGroup) {
      const auto kv = key_value(current);
      if (kv && kv->first == key) continue;  // replaced by the line written at the group's start
    }
    out += raw;
  }
  if (!written) {
    if (!out.empty() && !out.ends_with('\n')) out += '\n';
    out += std::string(kGroup) + "\n" + line + "\n";
  }
  return out;
}

}  // namespace orvane
