#include "wire/command_reply.h"

#include "base/utf.h"

namespace orvane {

std::string command_not_found(std::string_view name) {
  return "command " + clip_utf8(name, kMaxQuotedInput) + " not found";
}

}  // namespace orvane
