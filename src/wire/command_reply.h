#pragma once

#include <string>
#include <string_view>

namespace orvane {

// One answered call: the JSON text of the value, or the error sentence for the user.
struct CommandReply {
  bool ok = false;
  std::string payload;
};

// The error for a name that is not a command.
std::string command_not_found(std::string_view name);

// The error for a command that failed abnormally (something was thrown).
std::string command_failed(std::string_view name);

}  // namespace orvane
