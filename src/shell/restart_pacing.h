#pragma once

#include <chrono>
#include <optional>

namespace orvane {

// A page whose web process keeps dying must not spin the machine: it is loaded again at once,
// or, when the last reload was less than kRestartPause ago, once that pause has passed.
inline constexpr std::chrono::milliseconds kRestartPause{10'000};

// How long to wait before the next reload; `last` is when the last one happened, if ever.
std::chrono::milliseconds restart_delay(std::optional<std::chrono::steady_clock::time_point> last,
                                        std::chrono::steady_clock::time_point now);

}  // namespace orvane
