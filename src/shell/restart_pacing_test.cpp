/*
 * Checks restart_delay against a made-up clock reading, so the test never has to sleep.
 */
#include "shell/restart_pacing.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using std::chrono::milliseconds;

TEST(RestartPacing, AFirstOrLongAgoReloadIsAtOnceAQuickRepeatWaitsOutThePause) {
  // Five hours past the clock's epoch keeps the earlier times in the table above zero.
  const auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(5);
  const struct {
    std::optional<std::chrono::steady_clock::time_point> last;
    // The rows at 10,000 and 9,999 ms pin the boundary: a pause just used up gives 0, one
    // millisecond less gives 1.
    milliseconds delay;
  } cases[] = {
      {std::nullopt, milliseconds{0}},
      {now - milliseconds{60'000}, milliseconds{0}},
      {now - milliseconds{10'000}, milliseconds{0}},
      {now - milliseconds{9'999}, milliseconds{1}},
      {now - milliseconds{2'500}, milliseconds{7'500}},
      {now, milliseconds{10'000}},
      {now + milliseconds{5}, milliseconds{0}},  // a clock that went backwards does not block reloads
  };
  for (const auto& c : cases) EXPECT_EQ(restart_delay(c.last, now), c.delay);
}

}  // namespace
}  // namespace orvane
