// /proc/[pid]/statm as any text: read safely, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/proc_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)orvane::platform::parse_statm_resident(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
