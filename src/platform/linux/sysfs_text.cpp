/*
 * Reads single values from small text files, where a missing file and malformed text both come
 * back as nullopt.
 */
#include "platform/linux/sysfs_text.h"

#include <charconv>
#include <fstream>

namespace orvane::sysfs {

std::optional<std::string> read_line(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
  return line;
}

// The whole line must be the number: "0x1F" gives 31, while "-5", "12 rpm", a bare "0x" and a
// value above 64 bits give nullopt.
std::optional<std::uint64_t> read_number(const std::string& path) {
  const auto line = read_line(path);
  if (!line || line->empty()) return std::nullopt;
  std::string_view text = *line;
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace orvane::sysfs
