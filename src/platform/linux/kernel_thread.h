#pragma once

#include <string_view>

#include "platform/linux/proc_text.h"

namespace orvane::platform {

// Whether a /proc/[pid]/stat line is a kernel thread's: the PF_KTHREAD bit of its flags.
// Kernel threads have no executable and belong to Linux itself, whatever their parent.
bool stat_says_kernel_thread(std::string_view stat);

// The same of a stat line already parsed.
bool is_kernel_thread(const PidStat& stat);

}  // namespace orvane::platform
