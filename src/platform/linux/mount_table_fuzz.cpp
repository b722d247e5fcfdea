// /proc/self/mountinfo carries mount points and sources that any user may choose (a FUSE or
// removable mount): every text must read safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/mount_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)orvane::parse_mount_table(text);
  (void)orvane::unescape_mount_text(text);
  return 0;
}
