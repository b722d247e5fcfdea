/*
 * Tests whether an address lies on an origin: app_path cuts the origin off and returns the path,
 * and is_app_uri relies on it after dropping one leading blob: prefix.
 */
#include "shell/page_policy.h"

namespace orvane {

std::optional<std::string_view> app_path(std::string_view uri, std::string_view origin) {
  if (!uri.starts_with(origin)) return std::nullopt;
  std::string_view rest = uri.substr(origin.size());
  // "orvane://app.evil/" and "orvane://app:81/" are other origins.
  if (!rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#') return std::nullopt;
  // A rest of "/a?x=1#y" gives "/a", and "?x=1" becomes empty and so "/".
  rest = rest.substr(0, rest.find_first_of("?#"));
  return rest.empty() ? std::string_view("/") : rest;
}

bool is_app_uri(std::string_view uri, std::string_view origin) {
  constexpr std::string_view blob = "blob:";
  if (uri.starts_with(blob)) uri.remove_prefix(blob.size());
  return app_path(uri, origin).has_value();
}

}  // namespace orvane
