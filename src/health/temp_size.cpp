#include "health/temp_size.h"

#include <limits>
#include <set>

#include "base/number_text.h"
#include "platform/directory.h"
#include "platform/temp_locations.h"

namespace orvane {

namespace {

template <class T>
void add_saturating(T& total, T amount) {
  total = amount > std::numeric_limits<T>::max() - total ? std::numeric_limits<T>::max() : total + amount;
}

}  // namespace

void walk_folder_size(const std::string& path, int depth, WalkCounters& counters) {
  if (depth > kMaxWalkDepth || counters.visited > kMaxWalkEntries) {
    add_saturating(counters.inaccessible, 1u);
    return;
  }
  const bool listed = list_directory(path, [&](const DirectoryEntry& entry) {
    add_saturating(counters.visited, 1u);
    if (entry.error) {
      add_saturating(counters.inaccessible, 1u);
    } else if (entry.link) {
      // Links and junctions are neither counted nor followed.
    } else if (entry.directory) {
      walk_folder_size(join_path(path, entry.name), depth + 1, counters);
    } else {
      add_saturating(counters.bytes, entry.size);
    }
  });
  if (!listed) add_saturating(counters.inaccessible, 1u);
}

TempEstimate estimate_temp_size(const std::vector<std::string>& candidates) {
  std::set<std::string> keys;
  std::uint32_t locations = 0;
  std::uint64_t bytes = 0;
  std::uint32_t inaccessible = 0;
  for (const auto& candidate : candidates) {
    const auto canonical = canonical_path(candidate);
    if (!canonical || !keys.insert(path_key(*canonical)).second || !is_directory(*canonical)) continue;
    WalkCounters counters;
    walk_folder_size(*canonical, 0, counters);
    ++locations;
    add_saturating(bytes, counters.bytes);
    add_saturating(inaccessible, counters.inaccessible);
  }
  if (locations == 0) return {"unknown", 0, 0, 0, "No readable temporary/cache locations were found."};
  if (inaccessible == 0) {
    return {"available", bytes, locations, 0,
            "Estimated temporary/cache size from readable Windows temp/cache locations. No files were changed."};
  }
  return {"partial", bytes, locations, inaccessible,
          "Estimated temporary/cache size; skipped " + fixed_text(inaccessible, 0) +
              " inaccessible item(s). No files were changed."};
}

TempEstimate estimate_temp_size() { return estimate_temp_size(temp_candidate_paths()); }

}  // namespace orvane
