/*
 * Checks the process list and the pid lookup on hand-built tables, without reading real processes
 * or waiting for an interval. row and with_rows make a state with just the fields a case needs,
 * and the expected figures are exact because the inputs divide evenly in binary.
 */
#include "telemetry/processes.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr std::uint64_t kMib = 1048576;

// The start time and byte counters stay 0, so rows differ only by pid, name and CPU unless a test
// sets more.
ProcessRow row(std::uint32_t pid, float cpuUsage) {
  ProcessRow r;
  r.pid = pid;
  r.name = "p" + std::to_string(pid);
  r.cpuUsage = cpuUsage;
  return r;
}

// The processor count goes into cpuAtRefresh, where snapshot_processes takes its divisor from.
MetricsState with_rows(std::vector<ProcessRow> rows, std::uint32_t processors) {
  MetricsState s;
  s.processes.rows = std::move(rows);
  s.processes.cpuAtRefresh.processors = processors;
  return s;
}

TEST(SnapshotProcesses, CpuIsAShareOfTheWholeMachineClampedToPercent) {
  struct Case {
    float usage;
    std::uint32_t processors;
    float cpu;
  };
  // 350 / 8 is 43.75; 900 / 8 is 112.5 and is cut to 100; -4 / 8 is raised to 0. A count of 0
  // processors divides like 1, so 50 stays 50.
  const Case cases[] = {{350.0f, 8, 43.75f}, {900.0f, 8, 100.0f}, {-4.0f, 8, 0.0f},
                        {50.0f, 0, 50.0f},   {150.0f, 0, 100.0f}, {100.0f, 1, 100.0f}};
  for (const auto& c : cases) {
    const auto list = snapshot_processes(with_rows({row(1, c.usage)}, c.processors), 1.0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].cpu, c.cpu) << c.usage << " on " << c.processors;
  }
}

TEST(SnapshotProcesses, SortsByCpuHighestFirstKeepingTableOrderOnTies) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Pids 2 and 7 tie at 30, and 1, 3 and 8 tie at 10, so their order in the result shows whether
  // the sort is stable.
  const auto list = snapshot_processes(
      with_rows({row(1, 10), row(2, 30), row(3, 10), row(4, 0.0f), row(5, nan), row(6, -0.0f), row(7, 30), row(8, 10)},
                1),
      1.0);
  std::vector<std::uint32_t> order;
  for (const auto& e : list) order.push_back(e.pid);
  // NaN sorts above every number by total order; -0 below +0.
  EXPECT_EQ(order, (std::vector<std::uint32_t>{5, 2, 7, 1, 3, 8, 4, 6}));
}

TEST(SnapshotProcesses, DiskIsBothDirectionsOverTheProcessInterval) {
  ProcessRow r = row(1, 0);
  r.readBytes = 3 * kMib;
  r.readBytesBefore = kMib;
  r.writtenBytes = kMib;
  r.writtenBytesBefore = 2 * kMib;  // went backwards: counts 0
  r.workingSetBytes = 5 * kMib + kMib / 2;
  r.running = false;
  const auto list = snapshot_processes(with_rows({r}, 4), 0.25);
  ASSERT_EQ(list.size(), 1u);
  // Reads moved 3 - 1 = 2 MiB and writes count 0, so 2 MiB over 0.25 s gives 8.
  EXPECT_EQ(list[0].diskMbps, 8.0);
  EXPECT_EQ(list[0].ramMb, 5.5);
  EXPECT_EQ(list[0].netMbps, 0.0);
  EXPECT_EQ(list[0].status, "suspended");
  EXPECT_EQ(list[0].name, "p1");
}

TEST(SnapshotProcesses, EmptyTableGivesEmptyList) {
  EXPECT_TRUE(snapshot_processes(MetricsState{}, 0.25).empty());
}

TEST(ListedProcessName, OnlyTheProcessTheLastListShowed) {
  // The pids are deliberately out of order: the lookup must work through the sorted copy, while
  // process_names keeps the table's order.
  MetricsState s = with_rows({row(42, 0), row(10, 0), row(7, 0)}, 2);
  s.processes.rows[0].startTime = 500;
  remember_listed(s);
  EXPECT_EQ(listed_process_name(s, 42), "p42");
  EXPECT_EQ(listed_process_name(s, 10), "p10");
  EXPECT_EQ(listed_process_name(s, 43), std::nullopt);
  EXPECT_EQ(process_names(s), (std::vector<std::string>{"p42", "p10", "p7"}));

  // Since the list: 42 ended and a later process took its id, 7 ended, 99 started.
  auto reused = row(42, 0);
  reused.startTime = 900;
  // Only the table changes; the remembered list still holds 42 with start time 500, so the row
  // with 900 must not match. Pid 99 is in the table but was never listed.
  s.processes.rows = {reused, row(10, 0), row(99, 0)};
  EXPECT_EQ(listed_process_name(s, 42), std::nullopt);
  EXPECT_EQ(listed_process_name(s, 7), std::nullopt);
  EXPECT_EQ(listed_process_name(s, 99), std::nullopt);
  EXPECT_EQ(listed_process_name(s, 10), "p10");
}

}  // namespace
}  // namespace orvane
