// A process names itself, and its name sits inside the stat line: any line must read safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/kernel_thread.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)orvane::platform::stat_says_kernel_thread(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
