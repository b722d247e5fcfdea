// Any message a frame can post must be delivered or refused, never crash the shell.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wire/bridge_message.h"

// Each input goes through the plain parser and then the numbered one, and the replies are dropped
// because returning normally is the whole check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const orvane::CallHandler echo = [](std::string_view, std::string_view args) {
    // Marked as a failure so bridge_reply writes the arbitrary text as an escaped string instead
    // of splicing it in as JSON.
    return std::optional<orvane::CommandReply>(orvane::CommandReply{false, std::string(args)});
  };
  // Input must hold exactly this token to reach echo or waits.
  constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";
  const orvane::CallFilter waits = [](std::string_view name) { return name == "analyze_system"; };
  const auto message = orvane::parse_bridge_message(text, kToken);
  (void)orvane::call_would_wait(message, waits);
  (void)orvane::answer_bridge_call(message, echo);
  if (const auto numbered = orvane::parse_numbered_bridge_message(text, kToken)) {
    (void)orvane::numbered_bridge_reply(numbered->id, orvane::answer_bridge_call(numbered->message, echo));
  }
  return 0;
}
