/*
 * Turns a Windows error code into UTF-8 text that ends with the code itself.
 */
#include "platform/os_error.h"

#include <windows.h>

#include <string_view>

#include "base/number_text.h"
#include "base/utf.h"

namespace orvane {

std::string os_error_text(std::uint32_t code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string message;
  if (length != 0 && buffer != nullptr) {
    message = utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length));
  }
  // FormatMessageW allocated this buffer, so it is freed here; after a failed call it is null,
  // which LocalFree accepts.
  LocalFree(buffer);
  // System messages end in a line break, which would split the sentence.
  const auto first = message.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    message = "Unknown error";
  } else {
    message = message.substr(first, message.find_last_not_of(" \t\r\n") - first + 1);
  }
  return message + " (os error " + fixed_text(code, 0) + ")";
}

}  // namespace orvane
