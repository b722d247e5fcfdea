// /proc/stat and /proc/loadavg as any text: a reading, zeros or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/proc_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)orvane::platform::parse_proc_stat(text);
  (void)orvane::platform::parse_loadavg_tasks(text);
  return 0;
}
