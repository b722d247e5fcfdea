/*
 * Judges a process by name alone: the name is reduced to its key and looked up whole in one of two
 * fixed lists. Only the argument is normalised, so list entries must already be trimmed and
 * lower-case or they can never match.
 */
#include "control/protected_names.h"

#include <algorithm>
#include <array>

#include "base/text_trim.h"

namespace orvane {

namespace {

// Keep the count equal to the entries: a spare slot would be an empty string and match a blank
// name.
constexpr std::array<std::string_view, 13> kProtectedNames = {
    "system",       "registry",     "smss.exe",    "csrss.exe",       "wininit.exe",
    "services.exe", "lsass.exe",    "winlogon.exe", "svchost.exe",    "fontdrvhost.exe",
    "dwm.exe",      "memory compression", "orvane.exe",
};

constexpr std::array<std::string_view, 3> kWebViewNames = {"webkitwebprocess", "webkitnetworkprocess",
                                                           "msedgewebview2.exe"};

}  // namespace

std::string protection_key(std::string_view name) { return ascii_lower(trim_space(name)); }

bool has_protected_name(std::string_view name) {
  return std::ranges::find(kProtectedNames, protection_key(name)) != kProtectedNames.end();
}

bool is_web_view_name(std::string_view name) {
  return std::ranges::find(kWebViewNames, protection_key(name)) != kWebViewNames.end();
}

}  // namespace orvane
