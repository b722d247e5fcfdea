#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>

#include "wire/command_reply.h"

namespace orvane {

// One call from the page: {"token": "...", "name": "get_metrics", "args": "<JSON text>"}.
// The arguments travel as text so the backend decodes them exactly once, in the command.
struct BridgeCall {
  std::string name;
  std::string argsJson;
};

// Why a message was not delivered. Messages that do not carry this launch's token did not
// come from Orvane's own page script; they are answered with kRefusedMessage and run nothing.
struct BridgeRefusal {};

inline constexpr std::string_view kRefusedMessage = "Orvane refused a message that did not come from its own page.";

// One message from the page, read once: the shell asks of it whether it would wait, then
// answers it.
using BridgeMessage = std::variant<BridgeCall, BridgeRefusal>;

BridgeMessage parse_bridge_message(std::string_view text, std::string_view token);

// Answers one call from the page; nullopt when the name is not a command.
using CallHandler = std::function<std::optional<CommandReply>(std::string_view name, std::string_view argsJson)>;

// Says of a command's name whether its call would wait (see ShellBuilder::waits).
using CallFilter = std::function<bool(std::string_view name)>;

// True when the message is a call from Orvane's page to a command `waits` names.
bool call_would_wait(const BridgeMessage& message, const CallFilter& waits);

// The reply text for one message: the handler's answer, the shell's not-found error for a
// name that is not a command, the internal-error sentence when the handler throws, or the
// refusal for a message without this launch's token.
std::string answer_bridge_call(const BridgeMessage& message, const CallHandler& handler);

// The answer the page-side invoke decodes: {"ok": <value>} or {"error": "<sentence>"}.
std::string bridge_reply(const CommandReply& reply);
std::string bridge_refusal();

// A web view whose messages have no reply of their own (WebView2) numbers each call: the
// message also carries "id", a whole number the page chose, and the answer goes back as
// {"id":<id>,"reply":<the reply text above>}. nullopt when the message has no usable id, so
// there is nobody to answer; a message without this launch's token still runs nothing.
struct NumberedBridgeMessage {
  std::uint64_t id;
  BridgeMessage message;
};

std::optional<NumberedBridgeMessage> parse_numbered_bridge_message(std::string_view text, std::string_view token);
std::string numbered_bridge_reply(std::uint64_t id, std::string_view reply);

// 128 random bits as 32 lower-case hex digits, new for every launch.
std::string make_bridge_token(std::random_device& random);

// The script that defines window.orvane = { invoke(name, args) } in the top frame before any
// page script runs. Only this script knows the token; handler is the message handler's name.
std::string bridge_script(std::string_view handler, std::string_view token);

// The same window.orvane for WebView2: calls go out through window.chrome.webview.postMessage
// and answers come back as numbered message events. The script runs only in a top frame whose
// origin is `origin`, so no other document ever holds the token.
std::string numbered_bridge_script(std::string_view origin, std::string_view token);

}  // namespace orvane
