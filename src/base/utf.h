#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

// Decodes the code point at text[i] (i < text.size()) and moves i past it. Invalid input
// yields U+FFFD and skips the maximal invalid prefix (at least one byte), as the Unicode
// standard recommends.
char32_t decode_utf8(std::string_view text, std::size_t& i);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

// UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);

// The text unchanged when it is valid UTF-8, else with each invalid sequence as U+FFFD.
std::string sanitize_utf8(std::string_view text);

// An error sentence quotes at most this many characters of the caller's input, so a huge
// input never comes back as a huge error.
inline constexpr std::size_t kMaxQuotedInput = 200;

// At most `limit` characters of UTF-8 text, followed by "…" when there were more; the cut
// falls between characters, never inside one.
std::string clip_utf8(std::string_view text, std::size_t limit);

}  // namespace orvane
