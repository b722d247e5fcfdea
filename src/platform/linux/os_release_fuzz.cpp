// os-release is a file of shell-style assignments: any text must read safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/os_release.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)orvane::os_release_pretty_name(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
