#include "platform/temp_locations.h"

#include <cstdlib>

#include "platform/directory.h"

namespace orvane {

namespace {

const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::vector<std::string> temp_candidate_paths() {
  std::vector<std::string> paths;
  if (const char* tmpdir = variable("TMPDIR")) paths.emplace_back(tmpdir);
  paths.emplace_back("/tmp");
  paths.emplace_back("/var/tmp");
  // A relative XDG_CACHE_HOME is invalid and ignored, as the base-directory rules say.
  if (const char* cache = variable("XDG_CACHE_HOME"); cache && *cache == '/') {
    paths.emplace_back(cache);
  } else if (const char* home = variable("HOME")) {
    paths.push_back(join_path(home, ".cache"));
  }
  return paths;
}

}  // namespace orvane
