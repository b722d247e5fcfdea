#include "platform/linux/proc_text.h"

#include <algorithm>
#include <charconv>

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

// The next space-separated field, moving past it; empty at the end of the text.
std::string_view take_field(std::string_view& text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    text = {};
    return {};
  }
  text.remove_prefix(start);
  const auto end = std::min(text.find(' '), text.size());
  const std::string_view field = text.substr(0, end);
  text.remove_prefix(end);
  return field;
}

bool whole_number(std::string_view field, std::uint64_t& value) {
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  return ec == std::errc() && end == field.data() + field.size();
}

}  // namespace

std::optional<PidStat> parse_pid_stat(std::string_view line) {
  const auto open = line.find('(');
  const auto close = line.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  PidStat stat;
  stat.name = line.substr(open + 1, close - open - 1);
  std::string_view rest = line.substr(close + 1);
  // Fields counted as proc(5) counts them: the name is 2, the state 3, the resident size 24.
  for (int field = 3; field <= 24; ++field) {
    const std::string_view text = take_field(rest);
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

MemoryReading parse_meminfo(std::string_view text) {
  MemoryReading m;
  m.totalBytes = keyed_number(text, "MemTotal:") * 1024;
  m.availableBytes = keyed_number(text, "MemAvailable:") * 1024;
  if (m.availableBytes > m.totalBytes) m.availableBytes = m.totalBytes;
  return m;
}

std::uint64_t keyed_number(std::string_view text, std::string_view key) {
  for (std::size_t at = 0; (at = text.find(key, at)) != std::string_view::npos; at += key.size()) {
    if (at != 0 && text[at - 1] != '\n') continue;
    return leading_number(text.substr(at + key.size()));
  }
  return 0;
}

}  // namespace orvane::platform
