/*
 * Trims and splits UTF-8 text by walking it with decode_utf8, so multi-byte white space is seen as
 * one character and the cuts fall between characters. The results of trim_space and first_word are
 * views into the caller's text and must not outlive it.
 */
#include "base/text_trim.h"

#include "base/utf.h"

namespace orvane {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string_view trim_space(std::string_view text) {
  // begin equal to the size means nothing but white space so far. For "  a b " begin becomes 2 and
  // end 5, which keeps the inner blank.
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    if (!is_white_space(decode_utf8(text, at))) {
      if (begin == text.size()) begin = start;
      end = at;
    }
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

std::string_view first_word(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    // decode_utf8 has already moved `at` past the white space, so the cut is at start.
    if (is_white_space(decode_utf8(text, at))) return text.substr(0, start);
  }
  return text;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace orvane
