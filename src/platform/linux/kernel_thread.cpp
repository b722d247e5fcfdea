#include "platform/linux/kernel_thread.h"

#include <cstdint>

#include "platform/linux/proc_text.h"

namespace orvane::platform {

namespace {

constexpr std::uint64_t kPfKthread = 0x00200000;

}  // namespace

bool stat_says_kernel_thread(std::string_view stat) {
  const auto fields = parse_pid_stat(stat);
  return fields && (fields->flags & kPfKthread) != 0;
}

}  // namespace orvane::platform
