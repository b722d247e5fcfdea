// /proc/meminfo as any text: available memory never above the total.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/linux/proc_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto memory = orvane::platform::parse_meminfo(std::string_view(reinterpret_cast<const char*>(data), size));
  if (memory.availableBytes > memory.totalBytes) std::abort();
  return 0;
}
