// Any program may drop a file into an autostart folder: any text must read and edit safely,
// and an edit must keep the key it set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "control/desktop_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)orvane::read_desktop_entry(text);
  const auto hidden = orvane::read_desktop_entry(orvane::with_desktop_key(text, "Hidden", "true"));
  if (!hidden || !hidden->hidden) std::abort();
  return 0;
}
