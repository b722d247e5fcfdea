/*
 * Keeps the process table current, turns it into the sorted list of entries, and checks a pid
 * against the list last remembered. refresh_processes either ends an interval or carries the old
 * figures forward, and the seconds it returns are the divisor snapshot_processes needs for disk
 * rates. remember_listed stores pid and start time, which listed_process_name later compares with
 * the current table.
 */
#include "telemetry/processes.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "telemetry/counters.h"

namespace orvane {

namespace {

// The float total order (IEEE 754 totalOrder) as a signed integer key: -NaN < -inf < ... <
// -0 < +0 < ... < +inf < +NaN.
std::int32_t total_order_key(float value) {
  const auto bits = std::bit_cast<std::int32_t>(value);
  // For a negative float the mask is 0x7FFFFFFF, which reverses the order of the negatives; for
  // the others it is 0. So -0 (0x80000000) becomes -1, just below +0 at 0.
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

}  // namespace

double refresh_processes(MetricsState& state, std::optional<platform::CpuReading> machineNow) {
  const auto now = std::chrono::steady_clock::now();
  const auto elapsed = now - state.lastProcessRefresh;
  if (!starts_interval(elapsed)) {
    // lastProcessRefresh stays put here, so the running interval keeps growing until it is long
    // enough.
    state.processes = carry_processes(state.processes, platform::read_processes(*state.processCache));
    return state.processes.seconds;
  }
  state.lastProcessRefresh = now;
  // The caller's reading is preferred so that the machine's usage and the process shares end at
  // the same processor time.
  const platform::CpuReading cpu = machineNow ? *machineNow : platform::read_cpu();
  state.processes = merge_processes(state.processes, platform::read_processes(*state.processCache), cpu);
  state.processes.seconds = interval_seconds(elapsed);
  return state.processes.seconds;
}

std::vector<ProcessEntry> snapshot_processes(const MetricsState& state, double processSeconds) {
  const float n = processor_divisor(state.processes.cpuAtRefresh.processors);
  std::vector<ProcessEntry> list;
  list.reserve(state.processes.rows.size());
  for (const auto& row : state.processes.rows) {
    ProcessEntry e;
    e.pid = row.pid;
    e.name = row.name;
    e.cpu = clamp_percent(row.cpuUsage / n);
    e.ramMb = static_cast<double>(row.workingSetBytes) / kBytesPerMib;
    // Each direction gets its own delta, so a counter that went backwards adds 0 instead of
    // cancelling the other.
    const std::uint64_t moved =
        counter_delta(row.readBytes, row.readBytesBefore) + counter_delta(row.writtenBytes, row.writtenBytesBefore);
    // processSeconds must not be 0 and must be the interval the rows' counters span, as
    // refresh_processes returns it.
    e.diskMbps = static_cast<double>(moved) / kBytesPerMib / processSeconds;
    e.netMbps = 0;
    e.status = row.running ? "running" : "suspended";
    list.push_back(std::move(e));
  }
  // A plain > on floats is no valid sort order once a NaN appears; the integer key is. The stable
  // sort keeps table order among equal figures.
  std::stable_sort(list.begin(), list.end(), [](const ProcessEntry& a, const ProcessEntry& b) {
    return total_order_key(a.cpu) > total_order_key(b.cpu);
  });
  return list;
}

void remember_listed(MetricsState& state) {
  state.listed.clear();
  state.listed.reserve(state.processes.rows.size());
  for (const auto& row : state.processes.rows) state.listed.push_back({row.pid, row.startTime});
  // listed_process_name finds pids by binary search, which needs this order.
  std::sort(state.listed.begin(), state.listed.end(),
            [](const ListedProcess& a, const ListedProcess& b) { return a.pid < b.pid; });
}

std::optional<std::string> listed_process_name(const MetricsState& state, std::uint32_t pid) {
  const auto listed = std::lower_bound(state.listed.begin(), state.listed.end(), pid,
                                       [](const ListedProcess& p, std::uint32_t id) { return p.pid < id; });
  if (listed == state.listed.end() || listed->pid != pid) return std::nullopt;
  for (const auto& row : state.processes.rows) {
    // The pid alone is not enough: a different start time means another process now holds the id.
    if (row.pid == pid) return row.startTime == listed->startTime ? std::optional(row.name) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace orvane
