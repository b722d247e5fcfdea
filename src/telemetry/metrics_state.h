#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_snapshot.h"

namespace orvane {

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
  platform::CpuReading cpuAtRefresh;  // the machine's processor time when the rows were read
  bool refreshed = false;             // false until the first refresh: no baseline for CPU yet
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
struct MetricsState {
  MemoryFigures memory;
  platform::CpuReading cpuReading;  // at the last CPU refresh
  float cpuUsage = 0;               // percent of all processors busy since the refresh before
  ProcessTable processes;
  std::vector<InterfaceRow> interfaces;
  std::chrono::steady_clock::time_point lastProcessRefresh;
  std::chrono::steady_clock::time_point lastNetworkRefresh;
};

// Creates the state with a first refresh of memory, CPU, processes and interfaces.
MetricsState make_metrics_state();

// Refreshes and returns the memory figures (a failed query reads as 0 and 0).
MemoryFigures refresh_memory(MetricsState& state);

// Refreshes the global CPU usage.
void refresh_cpu(MetricsState& state);

// Refreshes the interface table, dropping interfaces no longer listed.
void refresh_interfaces(MetricsState& state);

// Process names as last refreshed; does not refresh.
std::vector<std::string> process_names(const MetricsState& state);

}  // namespace orvane
