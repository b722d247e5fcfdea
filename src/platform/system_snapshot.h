#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The system-information source behind live telemetry: point-in-time readings of memory,
// processor time, every process and every counted network interface. Only the process reader
// keeps something between calls (what cannot have changed, to spare system calls);
// telemetry/ turns two readings into rates.
namespace orvane::platform {

struct MemoryReading {
  std::uint64_t totalBytes = 0;
  std::uint64_t availableBytes = 0;
};

// Processor time summed over all logical processors since boot, in the same unit as
// ProcessReading::cpuTime (clock ticks on Linux, 100 ns on Windows).
struct CpuReading {
  std::uint64_t busy = 0;
  std::uint64_t total = 0;
  std::uint32_t processors = 0;  // entries in the processor list; 0 when it could not be read
};

struct ProcessReading {
  std::uint32_t pid = 0;
  std::uint64_t startTime = 0;  // with pid, tells a reused pid from the process before it
  std::string name;             // UTF-8
  std::uint64_t cpuTime = 0;    // user + kernel, cumulative
  std::uint64_t workingSetBytes = 0;
  std::uint64_t readBytes = 0;     // cumulative storage reads; 0 when unreadable
  std::uint64_t writtenBytes = 0;  // cumulative storage writes; 0 when unreadable
  bool running = true;             // false for a stopped or traced process
};

struct InterfaceReading {
  std::string id;
  std::uint64_t receivedBytes = 0;
  std::uint64_t sentBytes = 0;
};

// Total and available physical memory; both 0 when the query fails.
MemoryReading read_memory();

// Cumulative processor time of the whole machine; all 0 when it cannot be read.
CpuReading read_cpu();

// What one reading of the process list keeps for the next: on Linux each process's open
// stat, io and statm files (up to a bounded number of descriptors, closed once it exits) and
// its executable's name. One per process table.
struct ProcessCache;
struct ProcessCacheDeleter {
  void operator()(ProcessCache* cache) const;
};
using ProcessCachePtr = std::unique_ptr<ProcessCache, ProcessCacheDeleter>;
ProcessCachePtr make_process_cache();

// Every process now running, reusing what the cache kept from the previous reading.
std::vector<ProcessReading> read_processes(ProcessCache& cache);

// The interfaces that carry real traffic: ones with a device (a physical address on
// Windows) that are not loopback and not down.
std::vector<InterfaceReading> read_interfaces();

}  // namespace orvane::platform
