#pragma once

#include <map>
#include <string>
#include <string_view>

namespace orvane {

// Option values of APT configuration text ("APT::Periodic::Unattended-Upgrade "1";", also
// in nested "APT { Periodic { ... }; };" form), keys in ASCII lower case, later files and
// lines overriding earlier ones. Comments (//, #, /* */) are skipped; what cannot be parsed
// ends the file's reading, keeping what was read before it.
using AptOptions = std::map<std::string, std::string>;
void read_apt_config(std::string_view text, AptOptions& options);

}  // namespace orvane
