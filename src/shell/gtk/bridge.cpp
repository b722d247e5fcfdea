#include "shell/gtk/bridge.h"

#include "shell/page_policy.h"

namespace orvane {

namespace {

constexpr char kHandler[] = "orvane";

void send_answer(JSCContext* context, WebKitScriptMessageReply* reply, const std::string& answer) {
  JSCValue* value = jsc_value_new_string(context, answer.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

// A call answered from its own thread: what the main loop needs to send the answer.
struct ParkedAnswer {
  JSCContext* context;
  WebKitScriptMessageReply* reply;
  std::string answer;
};

gboolean send_parked_answer(gpointer data) {
  auto* parked = static_cast<ParkedAnswer*>(data);
  send_answer(parked->context, parked->reply, parked->answer);
  webkit_script_message_reply_unref(parked->reply);
  g_object_unref(parked->context);
  delete parked;
  return G_SOURCE_REMOVE;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto& bridge = *static_cast<Bridge*>(data);
  JSCContext* context = jsc_value_get_context(message);
  if (!jsc_value_is_string(message)) {
    send_answer(context, reply, bridge_refusal());
    return TRUE;
  }
  gchar* raw = jsc_value_to_string(message);
  BridgeMessage call = parse_bridge_message(raw, bridge.token);
  g_free(raw);
  if (!call_would_wait(call, bridge.waits)) {
    send_answer(context, reply, answer_bridge_call(call, bridge.handler));
    return TRUE;
  }
  // The main loop does not wait for this call: it runs on its own thread, and its answer is
  // sent from the main loop when it ends.
  auto* parked = new ParkedAnswer{JSC_CONTEXT(g_object_ref(context)), webkit_script_message_reply_ref(reply), {}};
  bridge.parked.run([&bridge, parked, call = std::move(call)] {
    parked->answer = answer_bridge_call(call, bridge.handler);
    g_idle_add_full(G_PRIORITY_DEFAULT, send_parked_answer, parked, nullptr);
  });
  return TRUE;
}

}  // namespace

void install_bridge(WebKitUserContentManager* content, Bridge& bridge) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kHandler, nullptr);
  g_signal_connect(content, "script-message-with-reply-received::orvane", G_CALLBACK(on_message), &bridge);
  const std::string source = bridge_script(kHandler, bridge.token);
  // Only Orvane's own page is given the script and its token.
  const std::string page = std::string(kAppOrigin) + "/*";
  const char* const allowed[] = {page.c_str(), nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace orvane
