#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "health/temp_estimate.h"

namespace orvane {

// Deepest folder level that is listed (the location's own folder is level 0).
inline constexpr int kMaxWalkDepth = 10;
// No folder is entered once this many entries of a location have been seen.
inline constexpr std::uint32_t kMaxWalkEntries = 120'000;

// Working counters of one location's walk; every add saturates.
struct WalkCounters {
  std::uint64_t bytes = 0;
  std::uint32_t inaccessible = 0;
  std::uint32_t visited = 0;
};

// Adds one folder's content, recursively, to its location's counters. Links are never
// followed; folders beyond the bounds, and folders that cannot be listed, count as one
// inaccessible item each.
void walk_folder_size(const std::string& path, int depth, WalkCounters& counters);

// The estimate over these candidate folders: each resolved, duplicates and non-folders
// dropped, the rest walked.
TempEstimate estimate_temp_size(const std::vector<std::string>& candidates);

// The estimate over this system's temporary and cache folders.
TempEstimate estimate_temp_size();

}  // namespace orvane
