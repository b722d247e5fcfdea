/*
 * Runs end_task against real Windows processes, with a waiting child as the target where one is to
 * be ended or spared. What the metrics table last recorded decides the outcome for a child, so the
 * order of starting it, listing and ending it is the point of the first two tests.
 */
#include "control/end_task.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "commands/command_table.h"
#include "platform/win32/waiting_child.h"

namespace orvane {
namespace {

// The list has to be fetched after the child starts; without that step end_task would answer "not
// found".
TEST(EndTaskWindows, EndsAChildFromTheTableWithExitCodeOne) {
  Backend backend;
  backend.metrics.state = make_metrics_state();
  platform::WaitingChild child;
  ASSERT_TRUE(child.started());
  // End Task acts on what the last list showed.
  const auto listed = run_command(backend, "get_processes", "");
  ASSERT_TRUE(listed && listed->ok);
  const auto result = end_task(backend.metrics, child.info.dwProcessId);
  EXPECT_FALSE(failed(result)) << std::get<Failure>(result).message;
  EXPECT_EQ(child.exit_code(10000), 1u);
}

// The table is made before the child starts and no list follows, so the child's id is unknown to
// it.
TEST(EndTaskWindows, AProcessStartedAfterTheLastListIsNotFoundAndRuns) {
  SharedMetrics shared;
  shared.state = make_metrics_state();
  platform::WaitingChild child;
  ASSERT_TRUE(child.started());
  const auto result = end_task(shared, child.info.dwProcessId);
  ASSERT_TRUE(failed(result));
  EXPECT_EQ(std::get<Failure>(result).message, "process not found: it may have already closed.");
  // A failure message alone would not show that the child was spared; its exit code does.
  EXPECT_EQ(child.exit_code(0), STILL_ACTIVE);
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
