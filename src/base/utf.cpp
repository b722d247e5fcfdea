/*
 * Converts between UTF-8 and UTF-16 and repairs or shortens UTF-8 text. Everything that reads
 * UTF-8 goes through decode_utf8, which moves the caller's index past what it consumed, so the
 * loops need no step of their own and always end. Invalid input is not an error here but turns
 * into U+FFFD, except in clip_utf8, which copies the bytes it keeps as they are.
 */
#include "base/utf.h"

#include <cstdint>

namespace orvane {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t decode_utf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  // Bounds for the second byte, narrowed below for four lead bytes: E0 and F0 would otherwise
  // allow overlong forms, ED surrogates, and F4 values above U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    // 80 to C1 and F5 to FF cannot start a sequence, so one byte is skipped.
    ++i;
    return kReplacement;
  }
  std::size_t k = i + 1;
  for (int n = 1; n < length; ++n, ++k) {
    if (k >= text.size()) {
      i = k;
      return kReplacement;
    }
    const unsigned char b = byte(k);
    if (b < lo || b > hi) {
      // The index stops on the offending byte, not after it, because that byte may start a
      // character: E2 80 41 gives U+FFFD and then "A".
      i = k;
      return kReplacement;
    }
    // Only the second byte has special bounds; later ones take the full range.
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
  }
  i = k;
  return cp;
}

std::string utf16_to_utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      append_utf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      append_utf8(out, kReplacement);
    } else {
      append_utf8(out, unit);
    }
  }
  return out;
}

std::u16string utf8_to_utf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = decode_utf8(text, i);
    if (cp >= 0x10000) {
      // The reverse of the pairing in utf16_to_utf8: U+1F600 less 0x10000 is 0xF600, which splits
      // into 0x3D and 0x200, so D83D DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string sanitize_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t cp = decode_utf8(text, i);
    // U+FFFD may also stand in the input as a valid character, so its bytes are compared. Length
    // alone would not do, since a four-byte sequence cut off at the end can also be three bytes
    // long.
    if (cp == kReplacement && !(i - start == 3 && text.substr(start, 3) == "\xEF\xBF\xBD")) {
      append_utf8(out, kReplacement);
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

std::string clip_utf8(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < text.size() && count < limit; ++count) decode_utf8(text, end);
  // A text of exactly `limit` characters has reached its end here and gets no ellipsis; "abc" with
  // a limit of 2 becomes "ab…".
  if (end >= text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "\u2026";
}

}  // namespace orvane
