/*
 * Copies a COM string to UTF-8 and frees the original, which the caller must not use again.
 */
#include "shell/win32/com_object.h"

#include "platform/win32/wide_text.h"

namespace orvane {

std::string take_com_text(LPWSTR text) {
  if (text == nullptr) return {};
  std::string utf8 = narrow(text);
  CoTaskMemFree(text);
  return utf8;
}

}  // namespace orvane
