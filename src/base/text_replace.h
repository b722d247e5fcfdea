#pragma once

#include <string>
#include <string_view>

namespace orvane {

// `text` with every occurrence of `from` (not empty) replaced by `to`, left to right.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

}  // namespace orvane
