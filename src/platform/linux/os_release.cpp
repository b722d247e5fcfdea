/*
 * Takes the first non-empty PRETTY_NAME from os-release text, and looks for that text in two
 * places under a root. The reading runs as a callback of answer_from_files, which is told of each
 * path tried.
 */
#include "platform/linux/os_release.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace orvane {

namespace {

// os-release values follow shell quoting: strip the quotes, undo backslash escapes.
std::string unquote(std::string_view value) {
  // The size check keeps a lone quote character from serving as both the opening and the closing
  // quote.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

}  // namespace

std::optional<std::string> os_release_pretty_name(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("PRETTY_NAME=")) {
      auto name = unquote(std::string_view(line).substr(12));
      if (!name.empty()) return name;
    }
  }
  return std::nullopt;
}

std::optional<std::string> pretty_name_under(const std::string& root,
                                             platform::StampedAnswer<std::optional<std::string>>& kept) {
  return platform::answer_from_files(kept, [&root](platform::FileStamps& seen) -> std::optional<std::string> {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
      // Added before the open, so a path that is missing now is among those watched.
      seen.add(root + path);
      std::ifstream in(root + path);
      if (!in) continue;
      // The first file that opens decides, even when it holds no name.
      return os_release_pretty_name(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    return std::nullopt;
  });
}

}  // namespace orvane
