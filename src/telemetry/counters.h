#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_snapshot.h"
#include "telemetry/live_metrics.h"
#include "telemetry/metrics_state.h"

// The arithmetic of live telemetry: pure functions of counter snapshots and elapsed time.
namespace orvane {

inline constexpr double kBytesPerMib = 1048576.0;

// How far a cumulative counter moved; a counter that went backwards (a reset, a reused
// id) moved 0.
constexpr std::uint64_t counter_delta(std::uint64_t now, std::uint64_t before) {
  return now >= before ? now - before : 0;
}

// Whether a refresh this long after the previous one starts a new interval (at least
// kMinIntervalSeconds).
bool starts_interval(std::chrono::steady_clock::duration elapsed);

// An interval in seconds, raised to the 0.25 s floor so rates stay finite and sane.
double interval_seconds(std::chrono::steady_clock::duration elapsed);

// Percent of all processors busy between two readings; 0 when no time passed.
float global_cpu_usage(const platform::CpuReading& before, const platform::CpuReading& now);

// Percent of one logical processor: process time over machine time (summed over all
// processors), times the processor count; 0 when no machine time passed.
float process_cpu_usage(std::uint64_t processTime, std::uint64_t machineTime, std::uint32_t processors);

// The processor count a share is divided by: at least 1.
float processor_divisor(std::uint32_t processors);

// A value clamped to [0, 100]; NaN stays NaN.
float clamp_percent(float value);

// "slowdown", "pressure" or "healthy" from the clamped CPU and the RAM percent.
const char* live_status(float cpu, double ramPercent);

// The figures one sample reports, from what moved since the previous refresh.
struct SampleCounts {
  float cpuUsage = 0;
  MemoryFigures memory;
  std::uint64_t readBytes = 0;
  std::uint64_t writtenBytes = 0;
  double processSeconds = kMinIntervalSeconds;
  std::uint64_t receivedBytes = 0;
  std::uint64_t sentBytes = 0;
  double networkSeconds = kMinIntervalSeconds;
};

LiveMetrics live_metrics(const SampleCounts& counts);

// The new process table from a fresh reading and the table before it, ending an interval.
// A process keeps its previous counters only when both pid and start time match, so a
// reused pid starts at 0. Against an empty table (the baseline) every figure is 0.
ProcessTable merge_processes(const ProcessTable& before, std::vector<platform::ProcessReading> readings,
                             const platform::CpuReading& cpuNow);

// The table for a refresh that starts no interval: the processes that exist now, with fresh
// memory, name and state, and the CPU and disk figures (and the counters they were measured
// from) of the last interval. One that appeared since shows 0 and counts from 0, so the
// next interval holds all it did.
ProcessTable carry_processes(const ProcessTable& before, std::vector<platform::ProcessReading> readings);

// The new interface table; interfaces no longer listed drop out. One that appears starts
// from its current counters, so plugging in an adapter does not report its whole history.
std::vector<InterfaceRow> merge_interfaces(const std::vector<InterfaceRow>& before,
                                           std::vector<platform::InterfaceReading> readings);

}  // namespace orvane
