// Whatever a line holds, the stdio reader answers a request or a sentence, and never recurses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wire/stdio_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)orvane::read_stdio_request(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
