/*
 * Turns the time since the last reload into the part of the pause still to wait.
 */
#include "shell/restart_pacing.h"

namespace orvane {

std::chrono::milliseconds restart_delay(std::optional<std::chrono::steady_clock::time_point> last,
                                        std::chrono::steady_clock::time_point now) {
  if (!last || now < *last) return std::chrono::milliseconds{0};
  // Cutting to whole milliseconds rounds the wait up: 2,500.7 ms elapsed leaves 7,500.
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - *last);
  return since >= kRestartPause ? std::chrono::milliseconds{0} : kRestartPause - since;
}

}  // namespace orvane
