#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "platform/display_adapters.h"

namespace orvane {

struct PciId {
  std::uint16_t vendor = 0;
  std::uint16_t device = 0;
};

// Names from a PCI ID database (the pci.ids format) for the wanted ids' vendors: "vvvv" (four
// lower-case hex digits) names a vendor, "vvvv:dddd" one of its devices.
std::map<std::string, std::string> pci_id_names(std::istream& database, const std::vector<PciId>& wanted);

// The display adapters among the cards of a DRM class folder (normally /sys/class/drm),
// named from a PCI ID database file (normally /usr/share/misc/pci.ids).
std::vector<AdapterCandidate> pci_display_adapters_at(const std::string& drmRoot, const std::string& pciIds);

}  // namespace orvane
