// Any argument text, however malformed or deeply nested, must decode to a value or a sentence.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wire/command_args.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto args = orvane::CommandArgs::parse(text);
  (void)args.u32("pid", "end_task");
  (void)args.string("id", "set_startup_app_enabled");
  (void)args.boolean("enabled", "set_startup_app_enabled");
  return 0;
}
