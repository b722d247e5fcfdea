#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane {

// A display adapter as a source names it, before de-duplication and vendor inference.
struct AdapterCandidate {
  std::string name;
  std::optional<std::string> provider;  // the driver's provider name, when the source has one
};

// Display adapters listed on the PCI device tree, named from the PCI ID database. Windows
// lists its adapters in the registry's Video tree instead, which the health code walks, so
// there this answers none.
std::vector<AdapterCandidate> pci_display_adapters();

}  // namespace orvane
