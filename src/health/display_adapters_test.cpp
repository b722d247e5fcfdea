/*
 * Checks the steps that need neither registry nor hardware: decoding a raw adapter string,
 * guessing a vendor from a name, and finishing a list of candidates. All input is built in memory,
 * and the finished lists are compared in full, so order counts as much as content.
 */
#include "health/display_adapters.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Lays text out as the registry stores it, low byte first: "A" becomes 41 00. No closing zero is
// added, so these inputs also show that the decoder can do without one.
std::vector<std::uint8_t> utf16le(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

TEST(DisplayAdapters, AdapterStringDecoding) {
  EXPECT_EQ(adapter_string_text(utf16le(u"  Intel(R) UHD Graphics 620\t")), "Intel(R) UHD Graphics 620");
  // The length is given because the literal would otherwise end at its zero: 6 units for "NVIDIA",
  // the zero and 4 for "junk" make 11.
  EXPECT_EQ(adapter_string_text(utf16le(std::u16string(u"NVIDIA\0junk", 11))), "NVIDIA");
  // An odd trailing byte is not a unit.
  auto odd = utf16le(u"AMD");
  odd.push_back('x');
  EXPECT_EQ(adapter_string_text(odd), "AMD");
  // A high surrogate with no partner becomes U+FFFD, and the X after it survives.
  EXPECT_EQ(adapter_string_text(utf16le(u"\xD800X")), "\xEF\xBF\xBDX");
  EXPECT_EQ(adapter_string_text(std::vector<std::uint8_t>{'A'}), std::nullopt);
  EXPECT_EQ(adapter_string_text(std::vector<std::uint8_t>{}), std::nullopt);
  EXPECT_EQ(adapter_string_text(utf16le(std::u16string(u"\0Intel", 6))), std::nullopt);
  // U+3000, the ideographic space, is trimmed like an ordinary blank, so nothing is left.
  EXPECT_EQ(adapter_string_text(utf16le(u" \u3000 ")), std::nullopt);
}

// The last two rows fix the order of precedence: NVIDIA goes before AMD, and AMD before Intel,
// wherever the words stand in the name.
TEST(DisplayAdapters, VendorInferredFromTheName) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"NVIDIA GeForce RTX 3060", "NVIDIA"},  {"nvidia quadro", "NVIDIA"},
      {"AMD Radeon RX 6600", "AMD"},          {"Radeon Pro", "AMD"},
      {"Intel(R) Iris(R) Xe Graphics", "Intel"}, {"Microsoft Basic Display Adapter", "Microsoft"},
      {"Microsoft Remote Display Adapter", "Unknown"}, {"VMware SVGA 3D", "Unknown"},
      {"NVIDIA-AMD-Intel hybrid", "NVIDIA"},  {"Intel Radeon mix", "AMD"},
  };
  for (const auto& [name, vendor] : cases) EXPECT_EQ(infer_vendor(name), vendor) << name;
}

TEST(DisplayAdapters, DeduplicatedVendoredAndSortedInByteOrder) {
  // Joins name and vendor into one string, so a single comparison covers both and a failure prints
  // them together.
  const auto names = [](const std::vector<GpuInfo>& gpus) {
    std::vector<std::string> out;
    for (const auto& g : gpus) out.push_back(g.name + "|" + g.vendor);
    return out;
  };
  // The first bytes are 0x41, 0x49 and 0x61, which puts the small "a" last even though it was
  // found before "AMD Radeon".
  EXPECT_EQ(names(finish_adapters({{"Intel UHD", std::nullopt},
                                   {"amd graphics", std::nullopt},
                                   {"AMD Radeon", std::nullopt}})),
            (std::vector<std::string>{"AMD Radeon|AMD", "Intel UHD|Intel", "amd graphics|AMD"}));
  // Case-only duplicates keep the first one found, provider and all.
  EXPECT_EQ(names(finish_adapters({{"NVIDIA GeForce", std::string(" NVIDIA Corp ")},
                                   {"nvidia geforce", std::string("Other")}})),
            (std::vector<std::string>{"NVIDIA GeForce|NVIDIA Corp"}));
  // A name with blanks is kept as it is, so it differs from the same name without them.
  EXPECT_EQ(names(finish_adapters({{" Radeon ", std::nullopt}, {"Radeon", std::nullopt}})),
            (std::vector<std::string>{" Radeon |AMD", "Radeon|AMD"}));
  // Blank names are dropped; a blank provider falls back to inference.
  EXPECT_EQ(names(finish_adapters({{"", std::nullopt}, {" \t", std::nullopt}, {"Intel Arc", std::string("  ")}})),
            (std::vector<std::string>{"Intel Arc|Intel"}));
  // Prefixes sort first.
  EXPECT_EQ(names(finish_adapters({{"GPU 10", std::nullopt}, {"GPU 1", std::nullopt}, {"GPU", std::nullopt}})),
            (std::vector<std::string>{"GPU|Unknown", "GPU 1|Unknown", "GPU 10|Unknown"}));
  // Finishing leaves the usage empty, which is not the same as a usage of zero.
  for (const auto& g : finish_adapters({{"Intel UHD", std::nullopt}})) EXPECT_EQ(g.usagePct, std::nullopt);
}

}  // namespace
}  // namespace orvane
