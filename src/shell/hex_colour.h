#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// "#rrggbb" as the page's style sheet writes its colours; nothing else is a colour here.
std::optional<Rgb> hex_colour(std::string_view text);

}  // namespace orvane
