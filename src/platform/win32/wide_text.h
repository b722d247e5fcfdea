#pragma once

#include <string>
#include <string_view>

#include "base/utf.h"

namespace orvane {

// Win32 wide strings are UTF-16 in wchar_t.
inline std::wstring widen(std::string_view utf8) {
  const std::u16string text = utf8_to_utf16(utf8);
  return std::wstring(text.begin(), text.end());
}

inline std::string narrow(std::wstring_view wide) {
  return utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace orvane
