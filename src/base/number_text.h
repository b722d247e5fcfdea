#pragma once

#include <string>

namespace orvane {

// A number with a fixed count of decimals for a user-facing text. An exact half (of the
// binary value) goes to the even neighbour: 0.5 -> "0", 1.5 -> "2", 0.125 @2 -> "0.12".
// Every number the backend writes into a sentence goes through here.
std::string fixed_text(double value, int decimals);

}  // namespace orvane
