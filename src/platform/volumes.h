#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct Volume {
  std::string mountPoint;  // "C:\" on Windows, "/home" on Linux
  std::string label;       // empty when the volume has none
  std::uint64_t totalBytes = 0;
  std::uint64_t availableBytes = 0;  // free to the current user
};

// The storage volumes mounted now, freshly enumerated, each device once.
std::vector<Volume> list_volumes();

}  // namespace orvane
