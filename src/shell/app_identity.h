#pragma once

#include <string_view>

namespace orvane {

// The application identity. cmake/app_identity.cmake is the one place it is written; the
// build generates the definitions from it.
extern const std::string_view kProductName;
extern const std::string_view kProductVersion;
extern const std::string_view kAppIdentifier;
extern const std::string_view kAppDescription;

}  // namespace orvane
