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

}  // namespace orvane
