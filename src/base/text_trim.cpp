#include "base/text_trim.h"

#include <string>

namespace orvane {

namespace {

bool is_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Length of the UTF-8 white-space character starting at text[i], or 0 when there is none.
std::size_t space_at(std::string_view text, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  if (b(i) < 0x80) return is_space(b(i)) ? 1 : 0;
  if ((b(i) & 0xE0) == 0xC0 && i + 1 < text.size()) return is_space(((b(i) & 0x1Fu) << 6) | (b(i + 1) & 0x3Fu)) ? 2 : 0;
  if ((b(i) & 0xF0) == 0xE0 && i + 2 < text.size()) {
    return is_space(((b(i) & 0x0Fu) << 12) | ((b(i + 1) & 0x3Fu) << 6) | (b(i + 2) & 0x3Fu)) ? 3 : 0;
  }
  return 0;
}

// Start of the UTF-8 character that ends just before `end`.
std::size_t char_start_before(std::string_view text, std::size_t end) {
  std::size_t i = end - 1;
  while (i > 0 && end - i < 4 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return i;
}

}  // namespace

std::string_view trim_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t n = space_at(text, begin);
    if (n == 0) break;
    begin += n;
  }
  std::size_t end = text.size();
  while (end > begin) {
    const std::size_t start = char_start_before(text, end);
    if (start < begin || space_at(text, start) != end - start) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace orvane
