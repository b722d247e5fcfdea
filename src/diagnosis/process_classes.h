#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The browsers the process rules know, in the order that decides grouping and ties.
inline constexpr std::string_view kBrowsers[] = {"Google Chrome", "Microsoft Edge", "Firefox", "Brave", "Opera"};

// A Windows system, security, indexing or service process, or Orvane itself.
bool is_background_process(std::string_view name);

// The browser a process belongs to, by its image name; nullopt for anything else.
std::optional<std::string_view> browser_of(std::string_view name);

// Whether the process is Orvane's own executable.
bool is_orvane_itself(std::string_view name);

}  // namespace orvane
