/*
 * Turns raw counter snapshots into the percentages and rates of one telemetry sample. The merge
 * functions take the previous table and fresh readings and return a new table whose rows hold both
 * the current and the earlier counters; the differences between the two give the figures, which
 * are then scaled, clamped and given a status. No state is kept between calls, so the last
 * returned table has to be passed back in. A process refresh that ends an interval goes through
 * the merge, while one that comes too soon goes through the carry, which leaves the interval's
 * starting point in place.
 */
#include "telemetry/counters.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvane {

bool starts_interval(std::chrono::steady_clock::duration elapsed) {
  return elapsed >= std::chrono::duration<double>(kMinIntervalSeconds);
}

double interval_seconds(std::chrono::steady_clock::duration elapsed) {
  // Whole seconds and the remainder below one second are converted apart, so 1 s + 1 ns gives
  // 1.000000001. A negative duration gives a negative sum, which the floor raises to 0.25.
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed - whole);
  const double seconds = static_cast<double>(whole.count()) + static_cast<double>(nanos.count()) / 1e9;
  return std::max(seconds, kMinIntervalSeconds);
}

float global_cpu_usage(const platform::CpuReading& before, const platform::CpuReading& now) {
  const std::uint64_t total = counter_delta(now.total, before.total);
  // Also taken when the total went backwards, as its delta is then 0; the division below never
  // sees a zero divisor.
  if (total == 0) return 0;
  const std::uint64_t busy = counter_delta(now.busy, before.busy);
  return static_cast<float>(static_cast<double>(busy) / static_cast<double>(total) * 100.0);
}

float process_cpu_usage(std::uint64_t processTime, std::uint64_t machineTime, std::uint32_t processors) {
  if (machineTime == 0) return 0;
  // Not capped at 100: 35 ticks of 80 on 8 processors is 0.4375 * 100 * 8 = 350.
  return static_cast<float>(static_cast<double>(processTime) / static_cast<double>(machineTime) * 100.0 *
                            static_cast<double>(processors));
}

float processor_divisor(std::uint32_t processors) { return static_cast<float>(std::max<std::uint32_t>(processors, 1)); }

float clamp_percent(float value) {
  if (value < 0.0f) return 0.0f;
  if (value > 100.0f) return 100.0f;
  // NaN fails both comparisons above and so arrives here unchanged.
  return value;
}

const char* live_status(float cpu, double ramPercent) {
  // The higher limits are tested first, because a CPU of 90 also passes the 65 test. A NaN CPU
  // fails its comparisons and leaves the RAM to decide.
  if (cpu > 88.0f || ramPercent > 92.0) return "slowdown";
  if (cpu > 65.0f || ramPercent > 78.0) return "pressure";
  return "healthy";
}

LiveMetrics live_metrics(const SampleCounts& counts) {
  LiveMetrics m;
  m.cpu = clamp_percent(counts.cpuUsage);
  const std::uint64_t total = counts.memory.totalBytes;
  // If more memory is reported available than exists, this gives 0 used instead of wrapping
  // around.
  const std::uint64_t used = counter_delta(total, counts.memory.availableBytes);
  m.ram.usedMb = static_cast<double>(used) / kBytesPerMib;
  m.ram.totalMb = static_cast<double>(total) / kBytesPerMib;
  const double ramPercent = m.ram.totalMb > 0 ? m.ram.usedMb / m.ram.totalMb * 100.0 : 0.0;
  m.status = live_status(m.cpu, ramPercent);
  // Disk rates are MiB per second, while the network rates below are decimal megabits per second,
  // though the field names end alike.
  m.disk.readMbps = static_cast<double>(counts.readBytes) / kBytesPerMib / counts.processSeconds;
  m.disk.writeMbps = static_cast<double>(counts.writtenBytes) / kBytesPerMib / counts.processSeconds;
  // Reads and writes together count as fully busy at 200 MiB/s: 30 + 20 gives 25 percent, and 250
  // stops at 100.
  m.disk.activePct = std::min(100.0, (m.disk.readMbps + m.disk.writeMbps) / 200.0 * 100.0);
  m.network.downMbps = static_cast<double>(counts.receivedBytes) * 8.0 / 1e6 / counts.networkSeconds;
  m.network.upMbps = static_cast<double>(counts.sentBytes) * 8.0 / 1e6 / counts.networkSeconds;
  m.gpu.reset();
  return m;
}

namespace {

// The rows of a table by pid, to find a process's previous row.
class PreviousRows {
 public:
  // Stores pointers into table.rows, so the table must outlive this object and its rows must not
  // move meanwhile. The sort is what allows the binary search in find.
  explicit PreviousRows(const ProcessTable& table) {
    byPid_.reserve(table.rows.size());
    for (const auto& row : table.rows) byPid_.emplace_back(row.pid, &row);
    std::sort(byPid_.begin(), byPid_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  // The same process: pid and start time both match.
  const ProcessRow* find(const platform::ProcessReading& p) const {
    const auto it = std::lower_bound(byPid_.begin(), byPid_.end(), p.pid,
                                     [](const auto& entry, std::uint32_t pid) { return entry.first < pid; });
    // The search yields the first entry not below the pid, which may be the end or a larger pid,
    // so both are ruled out before the start time is read.
    if (it == byPid_.end() || it->first != p.pid || it->second->startTime != p.startTime) return nullptr;
    return it->second;
  }

 private:
  std::vector<std::pair<std::uint32_t, const ProcessRow*>> byPid_;
};

}  // namespace

ProcessTable merge_processes(const ProcessTable& before, std::vector<platform::ProcessReading> readings,
                             const platform::CpuReading& cpuNow) {
  const PreviousRows previous(before);
  const std::uint64_t machineTime = counter_delta(cpuNow.total, before.cpuAtRefresh.total);
  ProcessTable table;
  table.cpuAtRefresh = cpuNow;
  table.refreshed = true;
  table.rows.reserve(readings.size());
  for (auto& reading : readings) {
    ProcessRow row;
    row.pid = reading.pid;
    row.startTime = reading.startTime;
    row.name = std::move(reading.name);
    row.cpuTime = reading.cpuTime;
    row.workingSetBytes = reading.workingSetBytes;
    row.readBytes = reading.readBytes;
    row.writtenBytes = reading.writtenBytes;
    row.running = reading.running;
    if (!before.refreshed) {
      // With equal before and current counters the baseline's deltas are 0, and cpuUsage keeps its
      // default.
      row.readBytesBefore = row.readBytes;
      row.writtenBytesBefore = row.writtenBytes;
    } else {
      // A process first seen now started after the previous refresh (or its pid was
      // reused): all its time and I/O so far fall in this interval.
      const ProcessRow* old = previous.find(reading);
      if (old) {
        row.readBytesBefore = old->readBytes;
        row.writtenBytesBefore = old->writtenBytes;
      }
      row.cpuUsage = process_cpu_usage(counter_delta(row.cpuTime, old ? old->cpuTime : 0), machineTime,
                                       cpuNow.processors);
    }
    // Summed from each row's own delta, so one counter that went backwards adds 0 and takes
    // nothing from the others.
    table.readBytes += counter_delta(row.readBytes, row.readBytesBefore);
    table.writtenBytes += counter_delta(row.writtenBytes, row.writtenBytesBefore);
    table.rows.push_back(std::move(row));
  }
  return table;
}

ProcessTable carry_processes(const ProcessTable& before, std::vector<platform::ProcessReading> readings) {
  const PreviousRows previous(before);
  ProcessTable table;
  // Keeping the old CPU reading makes the next merge measure machine time from the start of the
  // unfinished interval, matching the process counters kept below.
  table.cpuAtRefresh = before.cpuAtRefresh;
  table.refreshed = before.refreshed;
  table.seconds = before.seconds;
  table.readBytes = before.readBytes;
  table.writtenBytes = before.writtenBytes;
  table.rows.reserve(readings.size());
  for (auto& reading : readings) {
    const ProcessRow* old = previous.find(reading);
    // The reading's CPU time and I/O counters are deliberately not copied into the row: storing
    // them would drop the work done since the last interval from the next one.
    ProcessRow row = old ? *old : ProcessRow{};
    row.pid = reading.pid;
    row.startTime = reading.startTime;
    row.name = std::move(reading.name);
    row.workingSetBytes = reading.workingSetBytes;
    row.running = reading.running;
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::vector<InterfaceRow> merge_interfaces(const std::vector<InterfaceRow>& before,
                                           std::vector<platform::InterfaceReading> readings) {
  std::vector<InterfaceRow> rows;
  rows.reserve(readings.size());
  for (auto& reading : readings) {
    InterfaceRow row;
    row.id = std::move(reading.id);
    row.receivedBytes = reading.receivedBytes;
    row.sentBytes = reading.sentBytes;
    // Compares with row.id because reading.id has already been moved from.
    const auto old = std::find_if(before.begin(), before.end(), [&](const InterfaceRow& r) { return r.id == row.id; });
    row.receivedBytesBefore = old != before.end() ? old->receivedBytes : row.receivedBytes;
    row.sentBytesBefore = old != before.end() ? old->sentBytes : row.sentBytes;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace orvane
