#include "shell/gtk/bridge.h"

#include "shell/page_policy.h"

namespace orvane {

namespace {

constexpr char kHandler[] = "orvane";

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  const auto& bridge = *static_cast<const Bridge*>(data);
  std::string answer = bridge_refusal();
  if (jsc_value_is_string(message)) {
    gchar* text = jsc_value_to_string(message);
    answer = answer_bridge_message(text, bridge.token, bridge.handler);
    g_free(text);
  }
  JSCValue* value = jsc_value_new_string(jsc_value_get_context(message), answer.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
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
