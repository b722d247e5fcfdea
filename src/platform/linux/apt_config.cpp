#include "platform/linux/apt_config.h"

#include <vector>

#include "base/text_trim.h"

namespace orvane {

namespace {

// Scopes nest no deeper than this in any real configuration; deeper text is not APT's.
constexpr std::size_t kDeepestScope = 16;

struct Scanner {
  std::string_view text;
  std::size_t at = 0;

  void skip_blanks_and_comments() {
    while (at < text.size()) {
      const char c = text[at];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++at;
      } else if (c == '#' || text.substr(at, 2) == "//") {
        const auto end = text.find('\n', at);
        at = end == std::string_view::npos ? text.size() : end + 1;
      } else if (text.substr(at, 2) == "/*") {
        const auto end = text.find("*/", at + 2);
        at = end == std::string_view::npos ? text.size() : end + 2;
      } else {
        return;
      }
    }
  }

  // A word (a key) or a quoted value; empty when the next character starts neither.
  bool token(std::string& out, bool& quoted) {
    skip_blanks_and_comments();
    out.clear();
    quoted = at < text.size() && text[at] == '"';
    if (quoted) {
      const auto end = text.find('"', at + 1);
      if (end == std::string_view::npos) return false;
      out = text.substr(at + 1, end - at - 1);
      at = end + 1;
      return true;
    }
    const auto start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\r' && text[at] != '\n' &&
           text[at] != '"' && text[at] != '{' && text[at] != '}' && text[at] != ';') {
      ++at;
    }
    out = text.substr(start, at - start);
    return !out.empty();
  }

  bool take(char c) {
    skip_blanks_and_comments();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
};

std::string joined(const std::vector<std::string>& scopes, const std::string& key) {
  std::string full;
  for (const auto& scope : scopes) full += scope + "::";
  return ascii_lower(full + key);
}

}  // namespace

void read_apt_config(std::string_view text, AptOptions& options) {
  Scanner s{text};
  std::vector<std::string> scopes;
  std::string key, value;
  bool quoted = false;
  for (;;) {
    s.skip_blanks_and_comments();
    if (s.at >= text.size()) return;
    if (s.take('}')) {
      if (scopes.empty()) return;
      scopes.pop_back();
      s.take(';');
      continue;
    }
    if (!s.token(key, quoted)) return;
    if (quoted) {  // an element of a list ("Origins-Pattern { "origin=Debian"; };"): not an option
      if (!s.take(';')) return;
      continue;
    }
    if (s.take('{')) {
      if (scopes.size() == kDeepestScope) return;
      scopes.push_back(key);
      continue;
    }
    // "#clear" and "#include" lines are comments to this reader; a key needs a value and ';'.
    if (!s.token(value, quoted) || !s.take(';')) return;
    options[joined(scopes, key)] = value;
  }
}

}  // namespace orvane
