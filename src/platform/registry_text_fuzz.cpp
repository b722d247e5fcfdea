// Any bytes stored in the registry must decode to valid UTF-8 text or to nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/utf.h"
#include "platform/registry_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  if (size == 0) return 0;
  const std::uint32_t type = data[0] % 12;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  if (const auto text = registry_text(type, bytes)) {
    if (sanitize_utf8(*text) != *text) std::abort();
    if (!text->empty() && text->back() == '\0') std::abort();
    if (type == kRegMultiSz && text->find('\0') != std::string::npos) std::abort();
  }
  (void)registry_dword(type, bytes);
  return 0;
}
