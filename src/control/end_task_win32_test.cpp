#include "control/end_task.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/waiting_child.h"

namespace orvane {
namespace {

TEST(EndTaskWindows, EndsAChildFromTheTableWithExitCodeOne) {
  SharedMetrics shared;
  shared.state = make_metrics_state();
  platform::WaitingChild child;
  ASSERT_TRUE(child.started());
  const auto result = end_task(shared, child.info.dwProcessId);
  EXPECT_FALSE(failed(result)) << std::get<Failure>(result).message;
  EXPECT_EQ(child.exit_code(10000), 1u);
}

TEST(EndTaskWindows, RefusesOrvaneItself) {
  SharedMetrics shared;
  shared.state = make_metrics_state();
  const auto result = end_task(shared, GetCurrentProcessId());
  ASSERT_TRUE(failed(result));
  EXPECT_EQ(std::get<Failure>(result).message, "protected process: that is Orvane itself, so Orvane will not end it.");
}

}  // namespace
}  // namespace orvane
