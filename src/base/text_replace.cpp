/*
 * Builds the result in one pass, copying the text between matches and putting the replacement in
 * place of each match.
 */
#include "base/text_replace.h"

namespace orvane {

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  for (std::size_t at = 0;;) {
    // An empty `from` would match at the same place forever, so it counts as not found and the
    // text comes back unchanged.
    const std::size_t found = from.empty() ? std::string_view::npos : text.find(from, at);
    out += text.substr(at, found - at);
    if (found == std::string_view::npos) return out;
    out += to;
    at = found + from.size();
  }
}

}  // namespace orvane
