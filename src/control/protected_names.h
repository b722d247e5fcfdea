#pragma once

#include <string>
#include <string_view>

namespace orvane {

// A process name as the protection checks compare it: surrounding white space removed,
// ASCII letters lower-cased (other letters stay as they are).
std::string protection_key(std::string_view name);

// Whether the name, compared by its protection key as a whole, is one of the Windows
// processes the system cannot do without, or Orvane's own executable "orvane.exe".
bool has_protected_name(std::string_view name);

// Whether the name, compared by its protection key, is one of the web view's helper
// processes: WebKitGTK's on Linux, WebView2's on Windows. Protected only when this program
// started them; another program's web view is its own business.
bool is_web_view_name(std::string_view name);

}  // namespace orvane
