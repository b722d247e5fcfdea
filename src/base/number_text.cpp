#include "base/number_text.h"

#include <charconv>
#include <cmath>

namespace orvane {

std::string fixed_text(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // std::to_chars with a precision is exact and rounds ties to even on the binary value.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, end);
}

}  // namespace orvane
