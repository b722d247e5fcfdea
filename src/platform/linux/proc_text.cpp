#include "platform/linux/proc_text.h"

#include <charconv>
#include <cstring>

namespace orvane::platform {

namespace {

// Parses the unsigned number at the front of text (after blanks) and moves past it; 0 when
// there is none.
std::uint64_t take_number(std::string_view& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return ec == std::errc() ? value : 0;
}

bool whole_number(std::string_view field, std::uint64_t& value) {
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  return ec == std::errc() && end == field.data() + field.size();
}

}  // namespace

std::optional<PidStat> parse_pid_stat(std::string_view line) {
  // Read once per process and refresh: one forward pass over the fields, and the last ')'
  // found by memrchr rather than byte by byte from the end of a long line.
  const auto open = line.find('(');
  if (open == std::string_view::npos) return std::nullopt;
  const void* last = ::memrchr(line.data() + open, ')', line.size() - open);
  if (!last) return std::nullopt;
  const auto close = static_cast<std::size_t>(static_cast<const char*>(last) - line.data());
  PidStat stat;
  stat.name = line.substr(open + 1, close - open - 1);
  const char* at = line.data() + close + 1;
  const char* const end = line.data() + line.size();
  // Fields counted as proc(5) counts them: the name is 2, the state 3, the resident size 24.
  for (int field = 3; field <= 24; ++field) {
    while (at < end && *at == ' ') ++at;
    const char* const start = at;
    while (at < end && *at != ' ') ++at;
    const std::string_view text(start, static_cast<std::size_t>(at - start));
    if (text.empty()) return std::nullopt;
    std::uint64_t* number = nullptr;
    switch (field) {
      case 3:
        if (text.size() != 1) return std::nullopt;
        stat.state = text[0];
        continue;
      case 4: number = &stat.parentId; break;
      case 9: number = &stat.flags; break;
      case 14: number = &stat.userTicks; break;
      case 15: number = &stat.systemTicks; break;
      case 20: number = &stat.threads; break;
      case 22: number = &stat.startTicks; break;
      case 24: number = &stat.residentPages; break;
      default: continue;
    }
    if (!whole_number(text, *number)) return std::nullopt;
  }
  return stat;
}

std::uint64_t leading_number(std::string_view text) { return take_number(text); }

CpuReading parse_proc_stat(std::string_view text) {
  CpuReading cpu;
  while (text.starts_with("cpu")) {
    const auto eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (line.size() > 3 && line[3] >= '0' && line[3] <= '9') {
      ++cpu.processors;
      continue;
    }
    line.remove_prefix(3);
    // user nice system idle iowait irq softirq steal
    std::uint64_t fields[8] = {};
    for (auto& f : fields) f = take_number(line);
    std::uint64_t total = 0;
    for (auto f : fields) total += f;
    cpu.total = total;
    cpu.busy = total - fields[3] - fields[4];
  }
  return cpu;
}

std::uint64_t parse_statm_resident(std::string_view text) {
  take_number(text);  // the whole size
  return take_number(text);
}

std::uint64_t parse_schedstat_runs(std::string_view text) {
  take_number(text);  // time run
  take_number(text);  // time waited
  return take_number(text);
}

std::optional<TaskCounts> parse_loadavg_tasks(std::string_view text) {
  // Three load averages, "running/tasks", the last id.
  for (int field = 0; field < 3; ++field) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    text.remove_prefix(space + 1);
  }
  const auto slash = text.find('/');
  const auto space = text.find(' ');
  if (slash == std::string_view::npos || space == std::string_view::npos || slash > space) return std::nullopt;
  TaskCounts counts;
  if (!whole_number(text.substr(slash + 1, space - slash - 1), counts.tasks)) return std::nullopt;
  text.remove_prefix(space + 1);
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (!whole_number(text, counts.lastId)) return std::nullopt;
  return counts;
}

MemoryReading parse_meminfo(std::string_view text) {
  MemoryReading m;
  m.totalBytes = keyed_number(text, "MemTotal:") * 1024;
  m.availableBytes = keyed_number(text, "MemAvailable:") * 1024;
  if (m.availableBytes > m.totalBytes) m.availableBytes = m.totalBytes;
  return m;
}

std::uint64_t keyed_number(std::string_view text, std::string_view key) {
  // Only line starts can hold a key: the rest of each line is skipped at once, and a line
  // is compared whole only when its first byte matches.
  for (;;) {
    if ((key.empty() || (!text.empty() && text.front() == key.front())) && text.starts_with(key)) {
      return leading_number(text.substr(key.size()));
    }
    const auto eol = text.find('\n');
    if (eol == std::string_view::npos) return 0;
    text.remove_prefix(eol + 1);
  }
}

}  // namespace orvane::platform
