#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_snapshot.h"

namespace orvane {

// The shortest span a rate is measured over: anything shorter measures the noise of the
// clock tick and the scheduler, not the machine.
inline constexpr double kMinIntervalSeconds = 0.25;

struct MemoryFigures {
  std::uint64_t totalBytes = 0;
  std::uint64_t availableBytes = 0;
};

// One process of the table: its counters now and at the previous process refresh.
struct ProcessRow {
  std::uint32_t pid = 0;
  std::uint64_t startTime = 0;
  std::string name;
  float cpuUsage = 0;  // percent of one logical processor since the previous refresh
  std::uint64_t cpuTime = 0;
  std::uint64_t workingSetBytes = 0;
  std::uint64_t readBytes = 0;
  std::uint64_t writtenBytes = 0;
  std::uint64_t readBytesBefore = 0;
  std::uint64_t writtenBytesBefore = 0;
  bool running = true;
};

struct ProcessTable {
  std::vector<ProcessRow> rows;
  platform::CpuReading cpuAtRefresh;  // the machine's processor time when the interval ended
  bool refreshed = false;             // false until the first refresh: no baseline for CPU yet
  // The interval the rows' CPU and disk figures describe, and the bytes all processes
  // moved in it (kept whole, so a process that exits since does not change the sum).
  double seconds = kMinIntervalSeconds;
  std::uint64_t readBytes = 0;
  std::uint64_t writtenBytes = 0;
};

// A process as a list the page received showed it. With the start time, a later process that
// took the same id is told apart.
struct ListedProcess {
  std::uint32_t pid = 0;
  std::uint64_t startTime = 0;
};

// One counted network interface: its counters now and at the previous network refresh.
struct InterfaceRow {
  std::string id;
  std::uint64_t receivedBytes = 0;
  std::uint64_t sentBytes = 0;
  std::uint64_t receivedBytesBefore = 0;
  std::uint64_t sentBytesBefore = 0;
};

// The backend's one long-lived state: the system snapshot and the instants of the last
// process and network refresh. Always used under SharedMetrics' lock.
//
// A refresh less than kMinIntervalSeconds after the one before starts no new interval: it
// re-reads which processes exist and the memory, while every rate keeps the figures of the
// last interval and the instants stay. So two commands a few milliseconds apart report
// the same CPU, the same busiest processes and the same rates.
struct MetricsState {
  MemoryFigures memory;
  platform::CpuReading cpuReading;  // at the last CPU refresh
  float cpuUsage = 0;               // percent of all processors busy over the last interval
  ProcessTable processes;
  platform::ProcessCachePtr processCache = platform::make_process_cache();
  std::vector<InterfaceRow> interfaces;
  double networkSeconds = kMinIntervalSeconds;  // the interval the interface figures describe
  // The processes of the last list the page received (before any, of the first refresh),
  // sorted by pid: End Task acts only on one of these.
  std::vector<ListedProcess> listed;
  std::chrono::steady_clock::time_point lastProcessRefresh;
  // CPU and interfaces are refreshed together, by sample_metrics only.
  std::chrono::steady_clock::time_point lastNetworkRefresh;
};

// Creates the state with a first refresh of memory, CPU, processes and interfaces.
MetricsState make_metrics_state();

// Refreshes and returns the memory figures (a failed query reads as 0 and 0).
MemoryFigures refresh_memory(MetricsState& state);

// Starts a new CPU and network interval when the last one is old enough (see MetricsState)
// and answers the machine's processor time that ends it; otherwise leaves both as they were
// and answers nullopt.
std::optional<platform::CpuReading> refresh_cpu_and_interfaces(MetricsState& state);

// Process names as last refreshed; does not refresh.
std::vector<std::string> process_names(const MetricsState& state);

}  // namespace orvane
