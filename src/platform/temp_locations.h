#pragma once

#include <string>
#include <vector>

namespace orvane {

// The folders where this system and the current user keep temporary and cache files, in
// the order they are estimated; unset variables contribute nothing.
std::vector<std::string> temp_candidate_paths();

}  // namespace orvane
