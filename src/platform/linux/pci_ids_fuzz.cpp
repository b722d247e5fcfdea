// A PCI ID database of any shape must read safely. The first four bytes choose the wanted
// vendor and device, so the device branch is reached too.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/linux/pci_display_adapters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const orvane::PciId wanted{static_cast<std::uint16_t>(data[0] << 8 | data[1]),
                             static_cast<std::uint16_t>(data[2] << 8 | data[3])};
  std::istringstream database(std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
  (void)orvane::pci_id_names(database, {wanted, {0x8086, 0x0166}});
  return 0;
}
