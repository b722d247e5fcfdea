#pragma once

#include <string_view>

namespace orvane {

// `text` (UTF-8) without leading and trailing Unicode white space.
std::string_view trim_space(std::string_view text);

// Whether `text` is empty or only Unicode white space.
inline bool is_blank(std::string_view text) { return trim_space(text).empty(); }

// ASCII letters lowered; every other byte unchanged.
std::string ascii_lower(std::string_view text);

}  // namespace orvane
