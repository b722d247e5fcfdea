// The power_supply class folder, written from the input: each line "SUPPLY/FILE VALUE" puts
// VALUE into that file. Any contents must read safely.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/linux/power_supply.h"

namespace {

namespace fs = std::filesystem;

// Without dots and slashes in a name, no input can reach a path outside the temporary folder. The
// length limit keeps it valid as a file name.
bool plain(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// Made on the first call and shared by later inputs of the same process; mkdtemp's unique name
// keeps parallel processes apart.
const fs::path& root() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "orvane-power-fuzz-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ignored;
  // Removes what the previous input wrote, so that a result depends on the current input alone.
  for (const auto& entry : fs::directory_iterator(root(), ignored)) fs::remove_all(entry.path(), ignored);
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  while (std::getline(lines, line)) {
    const auto slash = line.find('/');
    // The space is sought after the slash: "AC/online 1" has them at 2 and 9, which gives AC,
    // online and 1.
    const auto space = line.find(' ', slash == std::string::npos ? 0 : slash);
    if (slash == std::string::npos || space == std::string::npos) continue;
    const std::string supply = line.substr(0, slash), file = line.substr(slash + 1, space - slash - 1);
    if (!plain(supply) || !plain(file)) continue;
    fs::create_directories(root() / supply, ignored);
    // Opening truncates the file, so the last line for the same supply and file wins.
    std::ofstream(root() / supply / file) << line.substr(space + 1) << '\n';
  }
  (void)orvane::power_status_from_sysfs(root().string());
  return 0;
}
