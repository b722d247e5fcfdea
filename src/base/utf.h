#pragma once

#include <string>
#include <string_view>

namespace orvane {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

// UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);

// The text unchanged when it is valid UTF-8, else with each invalid sequence as U+FFFD.
std::string sanitize_utf8(std::string_view text);

}  // namespace orvane
