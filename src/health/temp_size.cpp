/*
 * Estimates how much space temporary folders take. Candidate paths are first reduced to distinct
 * outermost folders, then each is walked recursively with counters of its own, and the results are
 * summed. The status follows from those sums: unknown without a location, available when nothing
 * was skipped, partial otherwise.
 */
#include "health/temp_size.h"

#include <algorithm>
#include <limits>
#include <set>

#include "base/number_text.h"
#include "platform/directory.h"
#include "platform/system_words.h"
#include "platform/temp_locations.h"

namespace orvane {

namespace {

// Compares with the room left instead of adding first, since an unsigned sum would wrap. With 5
// left below the maximum, adding 10 gives the maximum, not 4.
template <class T>
void add_saturating(T& total, T amount) {
  total = amount > std::numeric_limits<T>::max() - total ? std::numeric_limits<T>::max() : total + amount;
}

struct Location {
  std::string path;  // canonical
  std::string key;
};

// The distinct folders among the candidates, in order; one that lies inside another (TMPDIR
// under /tmp, as pam_tmpdir makes it) is part of that one's walk, not a location of its own.
std::vector<Location> select_locations(const std::vector<std::string>& candidates) {
  std::set<std::string> keys;
  std::vector<Location> folders;
  for (const auto& candidate : candidates) {
    auto canonical = canonical_path(candidate);
    if (!canonical) continue;
    std::string key = path_key(*canonical);
    // The key is recorded before the folder check, so a repeated path is dropped without asking
    // the file system again.
    if (!keys.insert(key).second || !is_directory(*canonical)) continue;
    folders.push_back({std::move(*canonical), std::move(key)});
  }
  std::vector<Location> outermost;
  for (const auto& folder : folders) {
    // Looks at all folders, not just earlier ones, so the outcome does not depend on whether the
    // inner or the outer path comes first.
    const bool nested = std::any_of(folders.begin(), folders.end(), [&](const Location& outer) {
      // Joining an empty name ends the path in a separator, so /tmp contains /tmp/user but not
      // /tmp-other.
      const std::string below = path_key(join_path(outer.path, ""));
      return folder.key.size() > below.size() && folder.key.starts_with(below);
    });
    if (!nested) outermost.push_back(folder);
  }
  return outermost;
}

}  // namespace

void walk_folder_size(const std::string& path, int depth, WalkCounters& counters) {
  // Both bounds are tested on entry only, so a folder already being listed is finished even when
  // it passes the visit limit.
  if (depth > kMaxWalkDepth || counters.visited > kMaxWalkEntries) {
    add_saturating(counters.inaccessible, 1u);
    return;
  }
  const bool listed = list_directory(path, [&](const DirectoryEntry& entry) {
    // Counted before the kind is known, so links and failed entries use up the visit limit too.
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
  std::uint32_t locations = 0;
  std::uint64_t bytes = 0;
  std::uint32_t inaccessible = 0;
  for (const auto& location : select_locations(candidates)) {
    // Fresh counters give each location its own visit limit.
    WalkCounters counters;
    walk_folder_size(location.path, 0, counters);
    ++locations;
    add_saturating(bytes, counters.bytes);
    add_saturating(inaccessible, counters.inaccessible);
  }
  if (locations == 0) return {"unknown", 0, 0, 0, "No readable temporary/cache locations were found."};
  if (inaccessible == 0) {
    return {"available", bytes, locations, 0,
            "Estimated temporary/cache size from readable " + std::string(system_words().system) +
                " temp/cache locations. No files were changed."};
  }
  return {"partial", bytes, locations, inaccessible,
          "Estimated temporary/cache size; skipped " + fixed_text(inaccessible, 0) +
              " inaccessible item(s). No files were changed."};
}

TempEstimate estimate_temp_size() { return estimate_temp_size(temp_candidate_paths()); }

}  // namespace orvane
