#pragma once

#include <optional>
#include <string_view>

namespace orvane {

// The page lives on an origin of its own, served from the executable. WebKitGTK: the scheme
// orvane://app/. WebView2 (which has a secure custom scheme only through more of its
// interfaces): a fixed https host that never resolves, ".invalid" being reserved for that.
inline constexpr std::string_view kAppScheme = "orvane";
inline constexpr std::string_view kAppOrigin = "orvane://app";
inline constexpr std::string_view kAppEntryUri = "orvane://app/index.html";
inline constexpr std::string_view kWebViewOrigin = "https://app.orvane.invalid";
inline constexpr std::string_view kWebViewEntryUri = "https://app.orvane.invalid/index.html";

// Sent with every page asset: the page's own scripts, styles and images only; no frames,
// no inline script, no eval, no plug-ins, no forms, no base rewriting.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; font-src 'self'; "
    "connect-src 'self'; manifest-src 'self'; frame-src 'none'; child-src 'none'; worker-src 'none'; "
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// Whether the web view may go to uri: only the app's own origin, and blob: URLs the page
// itself created (its file downloads). Everything else is refused, in any frame or window.
bool is_app_uri(std::string_view uri, std::string_view origin = kAppOrigin);

// The path of a uri on `origin` ("/" when it has none), without query or fragment; nullopt
// for a uri on any other origin.
std::optional<std::string_view> app_path(std::string_view uri, std::string_view origin);

}  // namespace orvane
