#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The PRETTY_NAME of an os-release text, unquoted; nullopt when it has none or it is empty.
std::optional<std::string> os_release_pretty_name(std::string_view text);

}  // namespace orvane
