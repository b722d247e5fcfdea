// Any message a frame can post must be delivered or refused, never crash the shell.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wire/bridge_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const orvane::CallHandler echo = [](std::string_view, std::string_view args) {
    return std::optional<orvane::CommandReply>(orvane::CommandReply{false, std::string(args)});
  };
  (void)orvane::answer_bridge_message(text, "0123456789abcdef0123456789abcdef", echo);
  (void)orvane::answer_numbered_bridge_message(text, "0123456789abcdef0123456789abcdef", echo);
  return 0;
}
