/*
 * Names the display adapters by joining the numeric ids that sysfs gives for each card with the
 * text database of PCI names. The cards are listed and sorted first, their ids are read next, and
 * the database is then scanned once for the vendors found. An adapter that the database does not
 * name still gets a name built from its ids.
 */
#include <algorithm>
#include <fstream>
#include <map>

#include "platform/directory.h"
#include "platform/linux/pci_display_adapters.h"
#include "platform/linux/sysfs_text.h"

namespace orvane {

namespace {

// Fills the digits from the right and keeps leading zeros, so 0x2 gives "0002", the four-digit
// form used for the keys in pci_id_names.
std::string hex4(std::uint16_t value) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out(4, '0');
  for (int i = 3; i >= 0; --i, value = static_cast<std::uint16_t>(value >> 4)) out[static_cast<std::size_t>(i)] = digits[value & 15];
  return out;
}

// "card0" passes; a connector such as "card0-HDMI-A-1" and a bare "card" do not.
bool is_card(std::string_view name) {
  return name.size() > 4 && name.starts_with("card") &&
         std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Vendor lines are "vvvv  Name"; the vendor's devices follow as "\tdddd  Name".
std::map<std::string, std::string> pci_id_names(std::istream& database, const std::vector<PciId>& wanted) {
  // Vendors are keyed "vvvv" and devices "vvvv:dddd", so one map holds both.
  std::map<std::string, std::string> names;
  std::string line, vendor;
  const auto wants_vendor = [&](std::string_view v) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const PciId& id) { return hex4(id.vendor) == v; });
  };
  while (std::getline(database, line)) {
    if (line.starts_with("C ")) break;  // device classes follow the vendors
    if (line.size() > 6 && line[0] != '\t' && line[0] != '#' && line.compare(4, 2, "  ") == 0) {
      // Set for unwanted vendors too; otherwise their device lines would be filed under the wanted
      // vendor before them.
      vendor = line.substr(0, 4);
      if (wants_vendor(vendor)) names[vendor] = line.substr(6);
    } else if (line.size() > 7 && line[0] == '\t' && line[1] != '\t' && names.contains(vendor) &&
               line.compare(5, 2, "  ") == 0) {
      names[vendor + ":" + line.substr(1, 4)] = line.substr(7);
    }
  }
  return names;
}

std::vector<AdapterCandidate> pci_display_adapters_at(const std::string& drmRoot, const std::string& pciIds) {
  std::vector<std::string> cards;
  list_directory(drmRoot, [&](const DirectoryEntry& e) {
    if (is_card(e.name)) cards.emplace_back(e.name);
  });
  // Shorter names go first, so card2 comes before card10, which plain text order would reverse.
  std::sort(cards.begin(), cards.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  std::vector<PciId> ids;
  for (const auto& card : cards) {
    const std::string device = drmRoot + "/" + card + "/device/";
    const auto vendor = sysfs::read_number(device + "vendor"), id = sysfs::read_number(device + "device"),
               cls = sysfs::read_number(device + "class");
    // Only PCI display controllers (class 0x03xxxx) carry the ids the database names.
    if (!vendor || !id || !cls || (*cls >> 16) != 0x03) continue;
    // Identical cards each add an id here and so appear as separate adapters in the result.
    ids.push_back({static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*id)});
  }
  if (ids.empty()) return {};
  // If the file cannot be opened, the scan finds no lines and each adapter falls back to the name
  // made from its ids.
  std::ifstream database(pciIds);
  const auto names = pci_id_names(database, ids);
  std::vector<AdapterCandidate> adapters;
  for (const auto& id : ids) {
    const auto vendor = names.find(hex4(id.vendor));
    const auto device = names.find(hex4(id.vendor) + ":" + hex4(id.device));
    std::string name;
    if (vendor == names.end()) {
      name = "PCI display adapter " + hex4(id.vendor) + ":" + hex4(id.device);
    } else if (device == names.end()) {
      name = vendor->second + " display adapter " + hex4(id.device);
    } else {
      name = vendor->second + " " + device->second;
    }
    adapters.push_back({std::move(name), std::nullopt});
  }
  return adapters;
}

std::vector<AdapterCandidate> pci_display_adapters() {
  return pci_display_adapters_at("/sys/class/drm", "/usr/share/misc/pci.ids");
}

}  // namespace orvane
