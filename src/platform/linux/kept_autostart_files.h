#pragma once

#include <string>
#include <vector>

#include "platform/autostart.h"
#include "platform/linux/file_stamps.h"

namespace orvane {

// The autostart files as last read, with the folders they were read from: the user's first
// ("" when there is none), then the system's in order.
struct KeptAutostartFiles {
  std::vector<std::string> folders;
  platform::StampedAnswer<std::vector<AutostartFile>> answer;
};

// Every autostart file, read again only when the folders to look in are others now, or a stamp
// of a folder or an entry read has changed (an entry added, removed, renamed, edited, or a
// link's target replaced).
const std::vector<AutostartFile>& kept_autostart_files(KeptAutostartFiles& kept);

}  // namespace orvane
