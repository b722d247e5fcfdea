#include "wire/bridge_message.h"

#include <nlohmann/json.hpp>

#include "wire/json_writer.h"

namespace orvane {

namespace {

// Only these three string members; a token compared in full, whatever its length.
const std::string* string_member(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// The same JSON string written as a JS/JSON literal.
std::string literal(std::string_view text) {
  JsonWriter w;
  w.string(text);
  return w.take();
}

// Page-chosen call numbers: whole numbers a double holds exactly.
constexpr std::uint64_t kLargestCallId = (std::uint64_t{1} << 53) - 1;

BridgeMessage read_call(const nlohmann::json& message, std::string_view token) {
  if (!message.is_object() || token.empty()) return BridgeRefusal{};
  const std::string* sent_token = string_member(message, "token");
  const std::string* name = string_member(message, "name");
  const std::string* args = string_member(message, "args");
  if (sent_token == nullptr || *sent_token != token || name == nullptr || args == nullptr) return BridgeRefusal{};
  return BridgeCall{*name, *args};
}

}  // namespace

BridgeMessage parse_bridge_message(std::string_view text, std::string_view token) {
  return read_call(nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false), token);
}

std::string bridge_reply(const CommandReply& reply) {
  if (reply.ok) return "{\"ok\":" + reply.payload + "}";
  JsonWriter w;
  w.begin_object();
  field(w, "error", reply.payload);
  w.end_object();
  return w.take();
}

std::string bridge_refusal() { return bridge_reply(CommandReply{false, std::string(kRefusedMessage)}); }

std::string answer_bridge_call(const BridgeMessage& message, const CallHandler& handler) {
  const auto* call = std::get_if<BridgeCall>(&message);
  if (call == nullptr) return bridge_refusal();
  // A call is always answered, whatever is thrown: the page's promise waits for this reply,
  // and a call run on its own thread has nobody else to answer it.
  try {
    const auto reply = handler(call->name, call->argsJson);
    return bridge_reply(reply ? *reply : CommandReply{false, command_not_found(call->name)});
  } catch (...) {
    return bridge_reply(CommandReply{false, command_failed(call->name)});
  }
}

bool call_would_wait(const BridgeMessage& message, const CallFilter& waits) {
  const auto* call = std::get_if<BridgeCall>(&message);
  return call != nullptr && waits && waits(call->name);
}

std::optional<NumberedBridgeMessage> parse_numbered_bridge_message(std::string_view text, std::string_view token) {
  const auto message = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!message.is_object()) return std::nullopt;
  const auto id = message.find("id");
  if (id == message.end() || !id->is_number_unsigned() || id->get<std::uint64_t>() > kLargestCallId) {
    return std::nullopt;
  }
  return NumberedBridgeMessage{id->get<std::uint64_t>(), read_call(message, token)};
}

std::string numbered_bridge_reply(std::uint64_t id, std::string_view reply) {
  return "{\"id\":" + std::to_string(id) + ",\"reply\":" + std::string(reply) + "}";
}

std::string make_bridge_token(std::random_device& random) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = random();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) token += kHex[bits & 0xF];
  }
  return token;
}

std::string bridge_script(std::string_view handler, std::string_view token) {
  JsonWriter name;
  name.string(handler);
  JsonWriter secret;
  secret.string(token);
  JsonWriter head;
  head.string("{\"token\":" + secret.text() + ",\"name\":");
  // Everything the script calls is captured before the page's own scripts run. The message is
  // joined as text and the token lives only in `head`, outside invoke's own source, so no
  // object the page can reach, nor a toJSON or getter it plants, ever sees the token. A reply
  // is read through its own keys only: a polluted Object.prototype.error changes nothing.
  return "(() => {\n"
         "  const handler = window.webkit.messageHandlers[" + name.text() + "];\n"
         "  const post = handler.postMessage.bind(handler);\n"
         "  const { stringify, parse } = JSON;\n"
         "  const hasOwn = Object.hasOwn;\n"
         "  const toText = String;\n"
         "  const head = " + head.text() + ";\n"
         "  const invoke = async (name, args) => {\n"
         "    const argsText = stringify(toText(stringify(args ?? {})));\n"
         "    const reply = parse(await post(head + stringify(toText(name)) + ',\"args\":' + argsText + '}'));\n"
         "    if (hasOwn(reply, 'error')) throw reply.error;\n"
         "    return reply.ok;\n"
         "  };\n"
         "  const bridge = Object.create(null);\n"
         "  bridge.invoke = invoke;\n"
         "  Object.defineProperty(window, 'orvane', { value: Object.freeze(bridge) });\n"
         "})();\n";
}

std::string numbered_bridge_script(std::string_view origin, std::string_view token) {
  const std::string head = literal("{\"token\":" + literal(token) + ",\"id\":");
  // As above: everything is captured before the page's scripts run, the token lives only in
  // `head`, and replies are read through their own keys. Answers are matched to calls by
  // number; a message event that is not a well-formed answer to a pending call is ignored.
  return "(() => {\n"
         "  if (window.top !== window || window.location.origin !== " + literal(origin) + ") return;\n"
         "  const webview = window.chrome.webview;\n"
         "  const post = webview.postMessage.bind(webview);\n"
         "  const listen = webview.addEventListener.bind(webview);\n"
         "  const { stringify, parse } = JSON;\n"
         "  const hasOwn = Object.hasOwn;\n"
         "  const toText = String;\n"
         "  const Pending = Promise;\n"
         "  const head = " + head + ";\n"
         "  const pending = Object.create(null);\n"
         "  let last = 0;\n"
         "  listen('message', (event) => {\n"
         "    if (typeof event.data !== 'string') return;\n"
         "    let answer;\n"
         "    try { answer = parse(event.data); } catch { return; }\n"
         "    if (answer === null || typeof answer !== 'object' || !hasOwn(answer, 'id') || !hasOwn(answer, 'reply')) return;\n"
         "    const call = pending[answer.id];\n"
         "    const reply = answer.reply;\n"
         "    if (call === undefined || reply === null || typeof reply !== 'object') return;\n"
         "    delete pending[answer.id];\n"
         "    if (hasOwn(reply, 'error')) call.reject(reply.error); else call.resolve(reply.ok);\n"
         "  });\n"
         "  const invoke = (name, args) => new Pending((resolve, reject) => {\n"
         "    const argsText = stringify(toText(stringify(args ?? {})));\n"
         "    const id = ++last;\n"
         "    const call = Object.create(null);\n"
         "    call.resolve = resolve;\n"
         "    call.reject = reject;\n"
         "    pending[id] = call;\n"
         "    post(head + id + ',\"name\":' + stringify(toText(name)) + ',\"args\":' + argsText + '}');\n"
         "  });\n"
         "  const bridge = Object.create(null);\n"
         "  bridge.invoke = invoke;\n"
         "  Object.defineProperty(window, 'orvane', { value: Object.freeze(bridge) });\n"
         "})();\n";
}

}  // namespace orvane
