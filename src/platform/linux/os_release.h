#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/file_stamps.h"

namespace orvane {

// The PRETTY_NAME of an os-release text, unquoted; nullopt when it has none or it is empty.
std::optional<std::string> os_release_pretty_name(std::string_view text);

// The PRETTY_NAME of root/etc/os-release, else of root/usr/lib/os-release, kept in `kept` and
// read again only when the stamp of a path looked at has changed (an upgrade replaces it).
std::optional<std::string> pretty_name_under(const std::string& root,
                                             platform::StampedAnswer<std::optional<std::string>>& kept);

}  // namespace orvane
