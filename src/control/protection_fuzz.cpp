// Process names come from other programs: any bytes, cut anywhere inside a UTF-8 sequence,
// must give a key and a verdict without reading past the name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "control/end_task.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  (void)orvane::protection_key(name);
  (void)orvane::refusal_reason(5000, name, {false, true}, {4242, name});
  return 0;
}
