// /proc/[pid]/statm and schedstat as any text: read safely, whatever they hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/proc_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)orvane::platform::parse_statm_resident(text);
  (void)orvane::platform::parse_schedstat_runs(text);
  return 0;
}
