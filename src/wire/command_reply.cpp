#include "wire/command_reply.h"

namespace orvane {

std::string command_not_found(std::string_view name) {
  return "command " + std::string(name) + " not found";
}

}  // namespace orvane
