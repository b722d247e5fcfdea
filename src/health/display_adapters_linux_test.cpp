// DRM cards named from a PCI ID database, over fixture folders.
#include "health/display_adapters.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/linux/pci_display_adapters.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A temporary folder with its own "drm" tree and "pci.ids" file, so the results do not depend on
// the machine's cards or database. Each fixture gets a fresh folder and removes it at the end.
struct DrmFixture {
  fs::path root;
  DrmFixture() {
    // mkdtemp writes the final name over the X's, so it needs a buffer it may change.
    std::string pattern = (fs::temp_directory_path() / "orvane-drm-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "drm");
    // Vendors start at the margin, their devices follow after one tab and subsystems after two.
    // The comment, the subsystem line and the class section at the end are there to be passed
    // over. The temporary stream closes with the statement, so the file is complete before any
    // test reads it.
    std::ofstream(root / "pci.ids") << "# comment\n"
                                       "10de  NVIDIA Corporation\n"
                                       "\t2504  GA106 [GeForce RTX 3060 Lite Hash Rate]\n"
                                       "\t\t1458 4074  subsystem line\n"
                                       "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
                                       "\t73bf  Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]\n"
                                       "8086  Intel Corporation\n"
                                       "\t9a49  TigerLake-LP GT2 [Iris Xe Graphics]\n"
                                       "1234  Technical Corp.\n"
                                       "\t1111  QEMU Virtual Video Controller\n"
                                       "C 03  Display controller\n"
                                       "\t00  VGA compatible controller\n";
  }
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  ~DrmFixture() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // Lays out one entry the way sysfs does, one value and a line break per file. A null argument
  // leaves that file out, which is how a card that is not on PCI is made.
  void card(const std::string& name, const char* vendor, const char* device, const char* cls) {
    const fs::path dir = root / "drm" / name / "device";
    fs::create_directories(dir);
    if (vendor) std::ofstream(dir / "vendor") << vendor << '\n';
    if (device) std::ofstream(dir / "device") << device << '\n';
    if (cls) std::ofstream(dir / "class") << cls << '\n';
  }
  // Keeps the order in which the cards are returned, and checks along the way that no card brings
  // a provider.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& a : pci_display_adapters_at((root / "drm").string(), (root / "pci.ids").string())) {
      out.push_back(a.name);
      EXPECT_FALSE(a.provider);
    }
    return out;
  }
};

// Cards come back in order of their number, neither as created nor as text: card10 is made first
// and expected last, though as text it would precede card2. Class 0x038000 is accepted beside
// 0x030000, while 0x040300 is not. Where the database knows only the vendor, the device id fills
// in, as in "Intel Corporation display adapter 1234"; where it knows neither, both ids do.
TEST(PciDisplayAdapters, CardsNamedFromTheDatabase) {
  DrmFixture drm;
  drm.card("card10", "0x8086", "0x9a49", "0x030000");
  drm.card("card0", "0x10de", "0x2504", "0x030000");
  drm.card("card1", "0x1002", "0x73bf", "0x038000");
  drm.card("card0-HDMI-A-1", "0x10de", "0x2504", "0x030000");  // a connector, not a card
  drm.card("renderD128", "0x10de", "0x2504", "0x030000");
  drm.card("card2", "0x8086", "0x1234", "0x030000");           // device unknown to the database
  drm.card("card3", "0xabcd", "0x0001", "0x030000");           // vendor unknown too
  drm.card("card4", "0x8086", "0x9a49", "0x040300");           // an audio function
  drm.card("card5", nullptr, nullptr, nullptr);                  // not on PCI
  EXPECT_EQ(drm.names(), (std::vector<std::string>{
                             "NVIDIA Corporation GA106 [GeForce RTX 3060 Lite Hash Rate]",
                             "Advanced Micro Devices, Inc. [AMD/ATI] Navi 21 [Radeon RX 6800/6800 XT / 6900 XT]",
                             "Intel Corporation display adapter 1234",
                             "PCI display adapter abcd:0001",
                             "Intel Corporation TigerLake-LP GT2 [Iris Xe Graphics]",
                         }));
}

// These candidates have no provider, so the vendor comes from the name alone. The AMD card matches
// through "[AMD/ATI]" in its database name, and "Technical Corp." matches nothing.
TEST(PciDisplayAdapters, VendorsFollowTheNameRule) {
  DrmFixture drm;
  drm.card("card0", "0x10de", "0x2504", "0x030000");
  drm.card("card1", "0x1002", "0x73bf", "0x030000");
  drm.card("card2", "0x8086", "0x9a49", "0x030000");
  drm.card("card3", "0x1234", "0x1111", "0x030000");
  std::vector<std::string> vendors;
  for (const auto& g : finish_adapters(pci_display_adapters_at((drm.root / "drm").string(), (drm.root / "pci.ids").string()))) {
    vendors.push_back(g.vendor);
  }
  // Sorted by name: Advanced..., Intel..., NVIDIA..., Technical...
  EXPECT_EQ(vendors, (std::vector<std::string>{"AMD", "Intel", "NVIDIA", "Unknown"}));
}

// A missing folder gives an empty list rather than an error.
TEST(PciDisplayAdapters, NoDrmFolderMeansNoAdapters) {
  DrmFixture drm;
  EXPECT_TRUE(pci_display_adapters_at((drm.root / "absent").string(), (drm.root / "pci.ids").string()).empty());
  drm.card("card0", "0x10de", "0x2504", "0x030000");
  // Without a database the card is still listed, under its two ids with the 0x removed.
  EXPECT_EQ(pci_display_adapters_at((drm.root / "drm").string(), (drm.root / "no.ids").string())[0].name,
            "PCI display adapter 10de:2504");
}

}  // namespace
}  // namespace orvane
