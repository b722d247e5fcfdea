/*
 * Answers the page's requests from the packed table. Registration hands WebKit a callback with the
 * table as its data; the callback checks the address, finds and unpacks the file, and finishes the
 * request with headers that include the content security policy. A refused address or a damaged
 * file finishes the request with an error instead.
 */
#include "shell/gtk/page_scheme.h"

#include <string>

#include "shell/page_assets.h"
#include "shell/page_policy.h"

namespace orvane {

namespace {

void fail(WebKitURISchemeRequest* request, const std::string& message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void answer(WebKitURISchemeRequest* request, gpointer data) {
  const auto& assets = *static_cast<const std::span<const EmbeddedFile>*>(data);
  // Checked before the lookup, so an address outside the app never reaches the table.
  if (!is_app_uri(webkit_uri_scheme_request_get_uri(request))) {
    fail(request, "not an Orvane page address");
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  // A null path is looked up as "/". The lookup returns a reference, so there is no empty result
  // to handle here.
  const EmbeddedFile& file = find_page_asset(assets, path != nullptr ? path : "/");
  auto unpacked = unpack_file(file);
  if (const auto* failure = std::get_if<Failure>(&unpacked)) {
    fail(request, failure->message);
    return;
  }
  // Moved to the heap because WebKit may read the stream after this function has returned. The
  // GBytes owns the string and deletes it when its last reference goes.
  auto* body = new std::string(std::move(std::get<std::string>(unpacked)));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  // A string_view need not end in a null character, which the C functions below rely on, so both
  // values are copied into strings first.
  const std::string content_type(file.contentType);
  const std::string policy(kContentSecurityPolicy);
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  // The response takes ownership of the headers, which is why they are not released below with the
  // other objects.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  // These drop only this function's own references; the request keeps what it still needs to send
  // the body.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

// The address of the span itself is kept as the callback's data, not a copy. The caller's span
// object, and not just the table behind it, must live as long as requests can arrive; a temporary
// would dangle.
void register_page_scheme(WebKitWebContext* context, const std::span<const EmbeddedFile>& assets) {
  const std::string scheme(kAppScheme);
  // Secure, so the page is a secure context; CORS-enabled, so type="module" scripts load.
  // Not local: local schemes cannot load ES modules.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), answer,
                                         const_cast<std::span<const EmbeddedFile>*>(&assets), nullptr);
}

}  // namespace orvane
