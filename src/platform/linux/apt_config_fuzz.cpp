// APT configuration is text any package may install: any text must read safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/apt_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::AptOptions options;
  orvane::read_apt_config(std::string_view(reinterpret_cast<const char*>(data), size), options);
  return 0;
}
