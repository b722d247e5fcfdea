#include "platform/linux/kernel_thread.h"

#include <charconv>
#include <cstdint>

namespace orvane::platform {

namespace {

constexpr std::uint64_t kPfKthread = 0x00200000;

}  // namespace

bool stat_says_kernel_thread(std::string_view stat) {
  // The name in parentheses may hold spaces and parentheses itself; fields resume after
  // the last ')'. Then come state, ppid, pgrp, session, tty_nr, tpgid and flags.
  const auto close = stat.rfind(')');
  if (close == std::string_view::npos) return false;
  std::string_view rest = stat.substr(close + 1);
  for (int field = 0; field < 7; ++field) {
    const auto start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return false;
    rest.remove_prefix(start);
    const auto end = rest.find(' ');
    const std::string_view value = rest.substr(0, end);
    if (field == 6) {
      std::uint64_t flags = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), flags);
      return ec == std::errc{} && ptr == value.data() + value.size() && (flags & kPfKthread) != 0;
    }
    if (end == std::string_view::npos) return false;
    rest.remove_prefix(end);
  }
  return false;
}

}  // namespace orvane::platform
