#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// A Windows system error code as the user reads it: the system's message, trimmed, then
// " (os error N)", e.g. "Access is denied. (os error 5)".
std::string os_error_text(std::uint32_t code);

}  // namespace orvane
