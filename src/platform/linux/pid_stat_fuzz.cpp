// A process names itself, and its name sits inside the stat line: any line must read safely.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/linux/kernel_thread.h"
#include "platform/linux/proc_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (const auto stat = orvane::platform::parse_pid_stat(line)) {
    // The name lies inside the line, between its first '(' and its last ')'.
    const auto at = static_cast<std::size_t>(stat->name.data() - line.data());
    if (line.find('(') + 1 != at || line.rfind(')') != at + stat->name.size()) std::abort();
  }
  (void)orvane::platform::stat_says_kernel_thread(line);
  return 0;
}
