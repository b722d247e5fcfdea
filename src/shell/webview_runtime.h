#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace orvane {

// Where Windows keeps the installed Evergreen WebView2 runtime: its update client's key,
// written per machine (by an elevated install) or per user (by one without elevation).
inline constexpr std::u16string_view kWebViewClientsPerMachine =
    u"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
inline constexpr std::u16string_view kWebViewClientsPerUser =
    u"Software\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

// The runtime's client library under an install folder and version.
std::string webview_client_path(std::string_view location, std::string_view version);

// Every installed runtime the registry names, per machine first: the path of its client
// library. A key counts when its "pv" is a four-part version other than 0.0.0.0 (what an
// uninstall leaves) and its "location" is an absolute folder; a version that is not plain
// numbers never becomes part of a path.
std::vector<std::string> find_webview_runtimes(const Registry& registry);

}  // namespace orvane
