/*
 * Builds the two error sentences that name a command, passing the name through clip_utf8 with
 * kMaxQuotedInput first.
 */
#include "wire/command_reply.h"

#include "base/utf.h"

namespace orvane {

std::string command_not_found(std::string_view name) {
  return "command " + clip_utf8(name, kMaxQuotedInput) + " not found";
}

std::string command_failed(std::string_view name) {
  return "Orvane hit an internal error while running " + clip_utf8(name, kMaxQuotedInput) + ".";
}

}  // namespace orvane
