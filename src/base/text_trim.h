#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Unicode's White_Space property.
bool is_white_space(char32_t c);

// `text` (UTF-8) without leading and trailing Unicode white space. A malformed sequence is
// never white space, so trimming stops at it.
std::string_view trim_space(std::string_view text);

// Whether `text` is empty or only Unicode white space.
inline bool is_blank(std::string_view text) { return trim_space(text).empty(); }

// `text` up to its first Unicode white space (all of it when there is none).
std::string_view first_word(std::string_view text);

// ASCII letters lowered; every other byte unchanged.
std::string ascii_lower(std::string_view text);

}  // namespace orvane
