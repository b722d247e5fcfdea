#pragma once

#include <string>
#include <vector>

#include "platform/display_adapters.h"

namespace orvane {

// The display adapters among the cards of a DRM class folder (normally /sys/class/drm),
// named from a PCI ID database file (normally /usr/share/misc/pci.ids).
std::vector<AdapterCandidate> pci_display_adapters_at(const std::string& drmRoot, const std::string& pciIds);

}  // namespace orvane
