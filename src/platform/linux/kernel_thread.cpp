/*
 * Tests one bit of the flags field of a stat line; text that does not parse counts as not a kernel
 * thread.
 */
#include "platform/linux/kernel_thread.h"

#include <cstdint>

namespace orvane::platform {

namespace {

constexpr std::uint64_t kPfKthread = 0x00200000;

}  // namespace

bool is_kernel_thread(const PidStat& stat) { return (stat.flags & kPfKthread) != 0; }

bool stat_says_kernel_thread(std::string_view stat) {
  const auto fields = parse_pid_stat(stat);
  return fields && is_kernel_thread(*fields);
}

}  // namespace orvane::platform
