#include "diagnosis/process_classes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace orvane {

namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The code point at the front of s and its length in bytes; length 0 when s does not
// start with a well-formed UTF-8 sequence (trimming then stops there).
std::pair<char32_t, std::size_t> front_code_point(std::string_view s) {
  if (s.empty()) return {0, 0};
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t len = 0;
  char32_t c = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    c = b0 & 0x1Fu;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    c = b0 & 0x0Fu;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    c = b0 & 0x07u;
  } else {
    return {0, 0};
  }
  if (s.size() < len) return {0, 0};
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (b & 0x3Fu);
  }
  return {c, len};
}

// Length in bytes of the white-space code point that ends s, or 0.
std::size_t white_space_at_back(std::string_view s) {
  std::size_t start = s.size();
  for (std::size_t back = 0; back < 4 && start > 0; ++back) {
    --start;
    if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80) break;
  }
  const auto [c, len] = front_code_point(s.substr(start));
  return len != 0 && start + len == s.size() && is_white_space(c) ? len : 0;
}

constexpr std::array<std::string_view, 13> kSystemNames = {
    "system",       "registry", "smss.exe", "csrss.exe",       "wininit.exe",        "services.exe", "lsass.exe",
    "svchost.exe",  "winlogon.exe", "dwm.exe", "fontdrvhost.exe", "memory compression", "orvane.exe"};

constexpr std::array<std::string_view, 6> kBackgroundWords = {"search",   "indexer", "defender",
                                                              "security", "service", "host"};

}  // namespace

std::string ascii_lowered(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trimmed(std::string_view name) {
  for (;;) {
    const auto [c, len] = front_code_point(name);
    if (len == 0 || !is_white_space(c)) break;
    name.remove_prefix(len);
  }
  while (const std::size_t len = white_space_at_back(name)) name.remove_suffix(len);
  return name;
}

bool is_orvane_itself(std::string_view name) { return ascii_lowered(trimmed(name)) == "orvane.exe"; }

bool is_background_process(std::string_view name) {
  const std::string lowered = ascii_lowered(trimmed(name));
  if (std::ranges::find(kSystemNames, lowered) != kSystemNames.end()) return true;
  return std::ranges::any_of(kBackgroundWords,
                             [&](std::string_view word) { return lowered.find(word) != std::string::npos; });
}

std::optional<std::string_view> browser_of(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kMarks = {{
      {"chrome", kBrowsers[0]},
      {"msedge", kBrowsers[1]},
      {"firefox", kBrowsers[2]},
      {"brave", kBrowsers[3]},
      {"opera", kBrowsers[4]},
  }};
  const std::string lowered = ascii_lowered(name);
  for (const auto& [mark, browser] : kMarks) {
    if (lowered.find(mark) != std::string::npos) return browser;
  }
  return std::nullopt;
}

}  // namespace orvane
