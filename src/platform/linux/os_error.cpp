#include "platform/os_error.h"

#include <string_view>

#include "base/number_text.h"

namespace orvane {

// The Linux build speaks Windows error codes only where it stands in for a Windows source
// (the registry answers "not found", the in-memory registry can refuse), so it carries
// Windows' own wording for the codes those can give.
std::string os_error_text(std::uint32_t code) {
  std::string_view message;
  switch (code) {
    case 2: message = "The system cannot find the file specified."; break;
    case 3: message = "The system cannot find the path specified."; break;
    case 5: message = "Access is denied."; break;
    case 6: message = "The handle is invalid."; break;
    case 87: message = "The parameter is incorrect."; break;
    default: message = "Unknown error"; break;
  }
  return std::string(message) + " (os error " + fixed_text(code, 0) + ")";
}

}  // namespace orvane
