#include "shell/page_policy.h"

namespace orvane {

namespace {

bool is_app_origin_uri(std::string_view uri) {
  if (!uri.starts_with(kAppOrigin)) return false;
  const std::string_view rest = uri.substr(kAppOrigin.size());
  // "orvane://app.evil/" and "orvane://app:81/" are other origins.
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

}  // namespace

bool is_app_uri(std::string_view uri) {
  constexpr std::string_view blob = "blob:";
  if (uri.starts_with(blob)) uri.remove_prefix(blob.size());
  return is_app_origin_uri(uri);
}

}  // namespace orvane
