#pragma once

#include <string>
#include <vector>

namespace orvane {

// One command line from separate arguments, quoted so that the C runtime's parser (and
// CommandLineToArgvW) gives back exactly these arguments.
std::string windows_command_line(const std::vector<std::string>& args);

}  // namespace orvane
