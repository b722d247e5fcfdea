/*
 * Checks the telemetry arithmetic with hand-made counter readings and exact expected figures. The
 * first tests feed one set of counts through the sample calculation and look at status, memory,
 * disk and network. The middle ones pin down the interval floor, backwards counters and CPU
 * percentages. The table tests chain calls, passing each returned table into the next, because
 * carry-over between refreshes shows only across a sequence.
 */
#include "telemetry/counters.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t kMib = 1048576;
constexpr std::uint64_t kGib = 1024 * kMib;

SampleCounts with_load(float cpu, double ramPercent) {
  SampleCounts c;
  c.cpuUsage = cpu;
  c.memory.totalBytes = 100 * kGib;
  c.memory.availableBytes = static_cast<std::uint64_t>((100.0 - ramPercent) * static_cast<double>(kGib));
  return c;
}

TEST(LiveStatus, ThresholdsAreStrictAndCpuIsJudgedAfterClamping) {
  struct Case {
    float cpu;
    double ramPercent;
    const char* status;
    float reportedCpu;
  };
  // Each limit is tried at its exact value and just above it. The other input stays below both of
  // its own limits (RAM at 50 or 10, CPU at 10), so one figure alone decides the status. The last
  // two CPU values lie outside 0 to 100 and show the clamped figure being reported.
  const Case cases[] = {
      {88.0f, 50, "pressure", 88.0f},   {88.01f, 50, "slowdown", 88.01f}, {65.0f, 50, "healthy", 65.0f},
      {65.01f, 50, "pressure", 65.01f}, {10.0f, 92, "pressure", 10.0f},   {10.0f, 92.5, "slowdown", 10.0f},
      {10.0f, 78, "healthy", 10.0f},    {10.0f, 78.5, "pressure", 10.0f}, {-5.0f, 50, "healthy", 0.0f},
      {130.0f, 10, "slowdown", 100.0f},
  };
  for (const auto& c : cases) {
    const LiveMetrics m = live_metrics(with_load(c.cpu, c.ramPercent));
    EXPECT_EQ(m.status, c.status) << c.cpu << " " << c.ramPercent;
    EXPECT_EQ(m.cpu, c.reportedCpu) << c.cpu;
    EXPECT_FALSE(m.gpu.has_value());
  }
}

TEST(LiveStatus, ZeroTotalMemoryLeavesTheStatusToTheCpu) {
  // One CPU value for each status band, with the RAM percent taken as 0 because the total is 0.
  for (const auto& [cpu, status] : {std::pair{50.0f, "healthy"}, {70.0f, "pressure"}, {90.0f, "slowdown"}}) {
    SampleCounts c;
    c.cpuUsage = cpu;
    c.memory = {0, 0};
    const LiveMetrics m = live_metrics(c);
    EXPECT_EQ(m.status, status);
    EXPECT_EQ(m.ram.usedMb, 0.0);
    EXPECT_EQ(m.ram.totalMb, 0.0);
  }
}

TEST(LiveMetrics, MemoryIsExactMibNotRounded) {
  SampleCounts c;
  // 512 bytes are 1/2048 MiB, or 0.00048828125, which a double holds exactly. Used memory is 8 GiB
  // + 512 bytes minus 3 GiB, so the same fraction shows up there.
  c.memory = {8 * kGib + 512, 3 * kGib};
  const LiveMetrics m = live_metrics(c);
  EXPECT_EQ(m.ram.totalMb, 8192.00048828125);
  EXPECT_EQ(m.ram.usedMb, 5120.00048828125);
}

TEST(LiveMetrics, DiskActivityCountsTwoHundredMibPerSecondAsFullyBusy) {
  struct Case {
    std::uint64_t read, written;
    double seconds, activePct;
  };
  // In order: 250 MiB/s is 125 percent and gets capped, 50 MiB/s is 25, idle is 0, and 100 MiB
  // over 2 s is again 50 MiB/s, so 25.
  const Case cases[] = {{150 * kMib, 100 * kMib, 1.0, 100.0}, {30 * kMib, 20 * kMib, 1.0, 25.0},
                        {0, 0, 1.0, 0.0}, {100 * kMib, 0, 2.0, 25.0}};
  for (const auto& c : cases) {
    SampleCounts counts;
    counts.readBytes = c.read;
    counts.writtenBytes = c.written;
    counts.processSeconds = c.seconds;
    const LiveMetrics m = live_metrics(counts);
    EXPECT_EQ(m.disk.activePct, c.activePct);
    EXPECT_EQ(m.disk.readMbps, static_cast<double>(c.read) / kMib / c.seconds);
  }
}

TEST(LiveMetrics, NetworkIsMegabitsOverTheNetworkInterval) {
  SampleCounts c;
  c.receivedBytes = 1'000'000;
  c.sentBytes = 250'000;
  // processSeconds keeps its 0.25 s default, so dividing by the wrong interval would give 32
  // instead of 8 megabits / 2 s = 4.
  c.networkSeconds = 2.0;
  const LiveMetrics m = live_metrics(c);
  EXPECT_EQ(m.network.downMbps, 4.0);
  EXPECT_EQ(m.network.upMbps, 1.0);
}

TEST(Intervals, OnlyAQuarterSecondOrMoreStartsAnInterval) {
  EXPECT_FALSE(starts_interval(0ns));
  EXPECT_FALSE(starts_interval(5ms));
  // One nanosecond short of the limit; the comparison must not round it up to 250 ms.
  EXPECT_FALSE(starts_interval(249'999'999ns));
  EXPECT_FALSE(starts_interval(-3s));
  EXPECT_TRUE(starts_interval(250ms));
  EXPECT_TRUE(starts_interval(2s));
  EXPECT_EQ(interval_seconds(100ms), 0.25);
  EXPECT_EQ(interval_seconds(0ns), 0.25);
  EXPECT_EQ(interval_seconds(-3s), 0.25);
  EXPECT_EQ(interval_seconds(250ms), 0.25);
  EXPECT_EQ(interval_seconds(2s + 500ms), 2.5);
  // The single nanosecond must survive the conversion to double.
  EXPECT_EQ(interval_seconds(1s + 1ns), 1.000000001);
}

TEST(Counters, GoingBackwardsCountsZero) {
  EXPECT_EQ(counter_delta(10, 4), 6u);
  // Plain unsigned subtraction would wrap to a huge number here.
  EXPECT_EQ(counter_delta(4, 10), 0u);
  EXPECT_EQ(counter_delta(0, std::numeric_limits<std::uint64_t>::max()), 0u);
}

TEST(Cpu, GlobalUsageIsBusyOverTotalTime) {
  // The readings list busy time, total time and processor count: busy moved 50 while the total
  // moved 100.
  EXPECT_EQ(global_cpu_usage({100, 400, 2}, {150, 500, 2}), 50.0f);
  EXPECT_EQ(global_cpu_usage({100, 400, 2}, {100, 400, 2}), 0.0f);  // no time passed
  EXPECT_EQ(global_cpu_usage({}, {}), 0.0f);                        // unreadable source
  EXPECT_EQ(global_cpu_usage({100, 400, 2}, {90, 500, 2}), 0.0f);   // busy went backwards
}

TEST(Cpu, ProcessUsageIsPercentOfOneProcessor) {
  EXPECT_EQ(process_cpu_usage(35, 80, 8), 350.0f);  // 3.5 of 8 processors busy
  EXPECT_EQ(process_cpu_usage(5, 0, 4), 0.0f);      // no machine time passed
  EXPECT_EQ(processor_divisor(0), 1.0f);
  EXPECT_EQ(processor_divisor(8), 8.0f);
}

TEST(Cpu, ClampKeepsNaNForTheWireToWriteAsNull) {
  EXPECT_EQ(clamp_percent(-0.5f), 0.0f);
  EXPECT_EQ(clamp_percent(100.5f), 100.0f);
  EXPECT_EQ(clamp_percent(std::numeric_limits<float>::infinity()), 100.0f);
  // NaN is unequal to itself, so an EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(clamp_percent(std::numeric_limits<float>::quiet_NaN())));
}

// Start time is a parameter of its own so that a test can reuse a pid for a different process.
// Working set and running state keep their defaults.
platform::ProcessReading reading(std::uint32_t pid, std::uint64_t start, std::uint64_t cpu, std::uint64_t read,
                                 std::uint64_t written) {
  platform::ProcessReading p;
  p.pid = pid;
  p.startTime = start;
  p.name = "p" + std::to_string(pid);
  p.cpuTime = cpu;
  p.readBytes = read;
  p.writtenBytes = written;
  return p;
}

TEST(ProcessTable, TheBaselineHasNoFigures) {
  const ProcessTable first =
      merge_processes({}, {reading(7, 100, 50, 1000, 2000), reading(9, 100, 10, 500, 500)}, {0, 1000, 2});
  EXPECT_TRUE(first.refreshed);
  EXPECT_EQ(first.readBytes, 0u) << "I/O since a process started is not this interval's";
  EXPECT_EQ(first.writtenBytes, 0u);
  // The rows already carry large counters, yet each must show no movement, since there is no
  // earlier reading to measure from.
  for (const auto& row : first.rows) {
    EXPECT_EQ(row.cpuUsage, 0.0f);
    EXPECT_EQ(counter_delta(row.readBytes, row.readBytesBefore), 0u);
  }
}

TEST(ProcessTable, CountersCarryOverOnlyForTheSameProcess) {
  const ProcessTable first =
      merge_processes({}, {reading(7, 100, 50, 1000, 2000), reading(9, 100, 10, 500, 500)}, {0, 1000, 2});

  // pid 7 lives on; pid 9 exited and its id went to a new process; pid 12 is new.
  const ProcessTable second = merge_processes(
      first, {reading(12, 300, 20, 64, 0), reading(9, 250, 40, 100, 100), reading(7, 100, 90, 900, 2600)},
      {0, 1200, 2});
  ASSERT_EQ(second.rows.size(), 3u);
  // Rows come back in the order of the readings, not by pid: 12, 9, 7.
  const auto& fresh = second.rows[0];
  const auto& reused = second.rows[1];
  const auto& same = second.rows[2];
  EXPECT_EQ(same.readBytesBefore, 1000u);
  EXPECT_EQ(same.writtenBytesBefore, 2000u);
  EXPECT_EQ(same.cpuUsage, 40.0f);  // 40 of 200 ticks on 2 processors
  EXPECT_EQ(reused.readBytesBefore, 0u);
  // All 40 ticks count, giving 40 / 200 * 100 * 2 = 40; subtracting the old process's 10 would
  // give 30.
  EXPECT_EQ(reused.cpuUsage, 40.0f) << "a reused pid must not inherit the old process's 10 ticks";
  EXPECT_EQ(fresh.readBytesBefore, 0u);
  EXPECT_EQ(fresh.cpuUsage, 20.0f);
  // 64 + 100 read (900 < 1000 went backwards: 0); 0 + 100 + 600 written.
  EXPECT_EQ(second.readBytes, 164u);
  EXPECT_EQ(second.writtenBytes, 700u);
}

// A refresh too soon after the last one: which processes exist and their memory are new,
// every rate is the last interval's, and the next interval still measures from its start.
TEST(ProcessTable, ARefreshThatStartsNoIntervalRepeatsTheLastFigures) {
  const ProcessTable baseline =
      merge_processes({}, {reading(7, 100, 50, 1000, 2000), reading(9, 100, 10, 500, 500)}, {0, 1000, 2});
  ProcessTable measured =
      merge_processes(baseline, {reading(7, 100, 90, 1600, 2000), reading(9, 100, 30, 500, 900)}, {0, 1200, 2});
  // merge_processes leaves seconds alone, so it is set by hand here to show that the carry copies
  // it.
  measured.seconds = 2.0;

  // 5 ms later: pid 9 has exited, pid 7 did more work and grew, pid 12 appeared.
  auto grown = reading(7, 100, 91, 1700, 2100);
  // Memory and name should come through the carry, while the CPU and I/O counters given to grown
  // above should not.
  grown.workingSetBytes = 4096;
  grown.name = "renamed";
  const ProcessTable soon = carry_processes(measured, {grown, reading(12, 300, 5, 64, 64)});

  struct Expect {
    std::uint32_t pid;
    float cpuUsage;
    std::uint64_t disk;
    std::uint64_t workingSet;
  };
  // For pid 7 the 600 is the last interval's reads, 1600 - 1000, with nothing written; its newer
  // 1700 and 2100 must not show yet. Pid 12 has no earlier row, so its figures are 0.
  const Expect expected[] = {{7, 40.0f, 600, 4096}, {12, 0.0f, 0, 0}};
  ASSERT_EQ(soon.rows.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& row = soon.rows[i];
    EXPECT_EQ(row.pid, expected[i].pid);
    EXPECT_EQ(row.cpuUsage, expected[i].cpuUsage) << row.pid;
    EXPECT_EQ(counter_delta(row.readBytes, row.readBytesBefore) +
                  counter_delta(row.writtenBytes, row.writtenBytesBefore),
              expected[i].disk)
        << row.pid;
    EXPECT_EQ(row.workingSetBytes, expected[i].workingSet) << row.pid;
  }
  EXPECT_EQ(soon.rows[0].name, "renamed");
  EXPECT_EQ(soon.seconds, 2.0);
  // The total is copied, not summed again from the remaining rows.
  EXPECT_EQ(soon.readBytes, measured.readBytes) << "the machine's figure repeats though pid 9 is gone";
  EXPECT_EQ(soon.writtenBytes, measured.writtenBytes);

  // The next interval counts from the end of the last one, and all of what pid 12 did.
  const ProcessTable next =
      merge_processes(soon, {reading(7, 100, 110, 1700, 2100), reading(12, 300, 25, 64, 64)}, {0, 1400, 2});
  // Pid 7 is measured from 90 ticks, its value when the last interval ended: 20 of 200 ticks on 2
  // processors is 20 percent. Had the carry stored the 91 it was given, this would be 19.
  EXPECT_EQ(next.rows[0].cpuUsage, 20.0f);
  EXPECT_EQ(next.rows[1].cpuUsage, 25.0f);
  // Pid 7 adds 1700 - 1600 = 100 and pid 12 its full 64, although neither counter moved after the
  // carried refresh.
  EXPECT_EQ(next.readBytes, 100u + 64u);
  EXPECT_EQ(next.writtenBytes, 100u + 64u);
}

TEST(InterfaceTable, NewInterfacesStartFromTheirCurrentCountersAndGoneOnesDrop) {
  auto rows = merge_interfaces({}, {{"eth0", 1000, 500}, {"wlan0", 10, 10}});
  // eth0 continues with its sent counter reset, wlan0 is gone, and usb0 arrives with a large
  // history that must not count as traffic.
  rows = merge_interfaces(rows, {{"eth0", 1600, 400}, {"usb0", 1 << 30, 1 << 20}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(counter_delta(rows[0].receivedBytes, rows[0].receivedBytesBefore), 600u);
  EXPECT_EQ(counter_delta(rows[0].sentBytes, rows[0].sentBytesBefore), 0u) << "a reset counter counts 0";
  EXPECT_EQ(rows[1].id, "usb0");
  EXPECT_EQ(counter_delta(rows[1].receivedBytes, rows[1].receivedBytesBefore), 0u);
}

}  // namespace
}  // namespace orvane
