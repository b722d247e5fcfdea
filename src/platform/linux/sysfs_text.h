#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::sysfs {

// The first line of a small kernel-provided file, or nullopt when it cannot be read.
std::optional<std::string> read_line(const std::string& path);

// The file's first line as a non-negative decimal or 0x-prefixed hexadecimal number.
std::optional<std::uint64_t> read_number(const std::string& path);

}  // namespace orvane::sysfs
