#include "platform/display_adapters.h"

namespace orvane {

// Windows keeps its adapters in the registry's Video tree, which the health code walks.
std::vector<AdapterCandidate> pci_display_adapters() { return {}; }

}  // namespace orvane
