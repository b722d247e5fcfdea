#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/system_snapshot.h"

// Readers of the text the kernel writes under /proc. Pure: the callers read the files.
namespace orvane::platform {

// The fields of a /proc/[pid]/stat line that Orvane uses.
struct PidStat {
  std::string_view name;  // the kernel's short name as the process set it: any bytes
  char state = 0;         // R, S, D, Z, T, t, X, ...
  std::uint64_t parentId = 0;
  std::uint64_t flags = 0;
  std::uint64_t userTicks = 0;
  std::uint64_t systemTicks = 0;
  std::uint64_t threads = 0;
  std::uint64_t startTicks = 0;  // after boot
  std::uint64_t residentPages = 0;
};

// A process chooses its own name and it sits in the line between parentheses, so the
// name runs from the first '(' to the last ')' and the fields follow that. nullopt when
// there is no such name or a field up to the resident size is missing or, where Orvane
// reads it, not a number.
std::optional<PidStat> parse_pid_stat(std::string_view line);

// Processor time from /proc/stat: the "cpu" line's busy and total ticks (idle and iowait
// are not busy; guest time is already inside user), and the count of "cpuN" lines. Missing
// fields read as 0.
CpuReading parse_proc_stat(std::string_view text);

// The resident pages of a /proc/[pid]/statm text: its second number, 0 when missing. The
// kernel's exact count, where stat's resident size may lag behind it.
std::uint64_t parse_statm_resident(std::string_view text);

// How often the thread of a /proc/[pid]/schedstat text was put on a processor: its third
// number ("<run ns> <wait ns> <times run>"), 0 when missing or when the kernel does not count.
std::uint64_t parse_schedstat_runs(std::string_view text);

// The task count and the last task id handed out, from /proc/loadavg ("0.5 0.4 0.3 2/518
// 26625"): while both stand, no task was created or ended. nullopt when the text is not
// of that form.
struct TaskCounts {
  std::uint64_t tasks = 0;
  std::uint64_t lastId = 0;
  bool operator==(const TaskCounts&) const = default;
};
std::optional<TaskCounts> parse_loadavg_tasks(std::string_view text);

// MemTotal and MemAvailable of /proc/meminfo in bytes; available never above total, both 0
// when missing.
MemoryReading parse_meminfo(std::string_view text);

// The unsigned decimal at the front of text, after blanks; 0 when there is none.
std::uint64_t leading_number(std::string_view text);

// The number after `key` (which starts a line) in a "key: value" file such as
// /proc/[pid]/io or /proc/meminfo; 0 when the key or its number is missing.
std::uint64_t keyed_number(std::string_view text, std::string_view key);

}  // namespace orvane::platform
