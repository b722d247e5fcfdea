// Whatever a line holds, the stdio reader answers a request or a sentence, and never recurses.
// What it cuts out of an accepted line is whole JSON: the id is echoed and the arguments are
// decoded as they stand.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "wire/stdio_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = orvane::read_stdio_request(std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto* request = std::get_if<orvane::StdioRequest>(&read)) {
    if (!nlohmann::json::accept(request->idJson)) std::abort();
    if (!request->argsJson.empty() && !nlohmann::json::accept(request->argsJson)) std::abort();
  }
  return 0;
}
