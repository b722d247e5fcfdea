/*
 * Classifies a process by its name alone: background work, a known browser, or Orvane itself. The
 * background and self checks compare through protection_key, while the browser search needs no
 * trimming because a mark may sit anywhere in the name.
 */
#include "diagnosis/process_classes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/text_trim.h"
#include "control/protected_names.h"
#include "platform/system_words.h"

namespace orvane {

namespace {

constexpr std::array<std::string_view, 6> kBackgroundWords = {"search",   "indexer", "defender",
                                                              "security", "service", "host"};

}  // namespace

bool is_orvane_itself(std::string_view name) { return protection_key(name) == system_words().ownProcess; }

bool is_background_process(std::string_view name) {
  // Names like dwm.exe hold none of the words above, so only this check can mark them as
  // background.
  if (has_protected_name(name)) return true;
  const std::string lowered = protection_key(name);
  return std::ranges::any_of(kBackgroundWords,
                             [&](std::string_view word) { return lowered.find(word) != std::string::npos; });
}

std::optional<std::string_view> browser_of(std::string_view name) {
  // Names and marks are views of string literals, so a returned browser outlives the name passed
  // in.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kMarks = {{
      {"chrome", kBrowsers[0]},
      {"msedge", kBrowsers[1]},
      {"firefox", kBrowsers[2]},
      {"brave", kBrowsers[3]},
      {"opera", kBrowsers[4]},
  }};
  const std::string lowered = ascii_lower(name);
  for (const auto& [mark, browser] : kMarks) {
    if (lowered.find(mark) != std::string::npos) return browser;
  }
  return std::nullopt;
}

}  // namespace orvane
