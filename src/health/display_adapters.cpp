/*
 * Builds the list of display adapters from two sources, the registry's Video tree and the PCI
 * device tree. Both deliver raw candidates, which are joined with the registry's first and then
 * finished in one pass that drops blanks and repeats, settles the vendor and sorts. That order of
 * joining matters, because the first of two equal names wins. Registry keys that cannot be opened
 * only shorten the list.
 */
#include "health/display_adapters.h"

#include <algorithm>
#include <set>

#include "base/text_trim.h"
#include "base/utf.h"
#include "platform/registry_values.h"

namespace orvane {

// Pairs of bytes are joined low byte first, so 41 00 becomes U+0041. The loop bound i + 1 leaves
// out an odd last byte: 41 00 42 gives "A".
std::optional<std::string> adapter_string_text(std::span<const std::uint8_t> raw) {
  if (raw.size() < 2) return std::nullopt;
  std::u16string units;
  for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
    const auto unit = static_cast<char16_t>(raw[i] | (raw[i + 1] << 8));
    if (unit == 0) break;
    units += unit;
  }
  const std::string text = utf16_to_utf8(units);
  const std::string_view trimmed = trim_space(text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// The order of the tests decides for names that mention several vendors: "Intel Radeon mix" is
// AMD. The parts searched for must be in lower case, as the name is lowered first. Only "microsoft
// basic" counts as Microsoft, so other Microsoft adapters stay "Unknown".
std::string infer_vendor(std::string_view name) {
  const std::string lower = ascii_lower(name);
  const auto has = [&](const char* part) { return lower.find(part) != std::string::npos; };
  if (has("nvidia")) return "NVIDIA";
  if (has("amd") || has("radeon")) return "AMD";
  if (has("intel")) return "Intel";
  if (has("microsoft basic")) return "Microsoft";
  return "Unknown";
}

std::vector<GpuInfo> finish_adapters(const std::vector<AdapterCandidate>& found) {
  std::vector<GpuInfo> adapters;
  std::set<std::string> seen;
  for (const auto& candidate : found) {
    // The lowered name serves only as the key for finding repeats; the entry keeps its own
    // spelling. Blank names are turned away before they reach the set.
    if (is_blank(candidate.name) || !seen.insert(ascii_lower(candidate.name)).second) continue;
    const bool hasProvider = candidate.provider && !is_blank(*candidate.provider);
    adapters.push_back({candidate.name,
                        hasProvider ? std::string(trim_space(*candidate.provider)) : infer_vendor(candidate.name),
                        std::nullopt});
  }
  // Bytes are compared, so capitals come before small letters: "Intel UHD" stands ahead of "amd
  // graphics".
  std::stable_sort(adapters.begin(), adapters.end(),
                   [](const GpuInfo& a, const GpuInfo& b) { return a.name < b.name; });
  return adapters;
}

namespace {

constexpr std::u16string_view kVideo = u"SYSTEM\\CurrentControlSet\\Control\\Video";

// Stops a walk over a key that answers nothing but errors (one deleted under us).
constexpr int kMaxErrorsInARow = 64;

// Calls on_name for each subkey name; a failed step is skipped and enumeration goes on.
template <class F>
void each_subkey(const RegistryKey& key, F on_name) {
  int errors = 0;
  for (std::uint32_t i = 0; errors < kMaxErrorsInARow; ++i) {
    auto name = enum_subkey(key, i);
    // Tested ahead of ok(), so that the normal end of the list is not counted as a failed step.
    if (name.error == kErrorNoMoreItems) return;
    if (!name.ok()) {
      ++errors;
      continue;
    }
    // Only an unbroken series of failures ends the walk: after 63 errors, one good name starts the
    // count again.
    errors = 0;
    on_name(name.value);
  }
}

// The check for an empty name is needed because all_of is true for an empty range.
bool digits_only(std::u16string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// DriverDesc is read when the adapter string is missing and also when it decodes to nothing.
// Without a usable name there is no candidate, whatever the provider says.
std::optional<AdapterCandidate> adapter_at(const Registry& registry, const std::u16string& path) {
  const auto key = open_key(registry, RegistryRoot::local_machine, path, kKeyRead);
  if (!key.ok()) return std::nullopt;
  std::optional<std::string> name;
  if (const auto raw = query_value(key.value, u"HardwareInformation.AdapterString"); raw.ok()) {
    name = adapter_string_text(raw.value.data);
  }
  if (!name) name = read_registry_text(key.value, u"DriverDesc");
  if (!name || is_blank(*name)) return std::nullopt;
  return AdapterCandidate{std::move(*name), read_registry_text(key.value, u"ProviderName")};
}

}  // namespace

// Walks two levels, devices and then their subkeys with all-digit names such as "0000"; other
// subkeys are passed over. A device that fails to open is skipped without ending the walk.
std::vector<AdapterCandidate> video_tree_adapters(const Registry& registry) {
  std::vector<AdapterCandidate> found;
  const auto video = open_key(registry, RegistryRoot::local_machine, kVideo, kKeyRead);
  if (!video.ok()) return found;
  each_subkey(video.value, [&](const std::u16string& device) {
    const std::u16string devicePath = std::u16string(kVideo) + u"\\" + device;
    const auto deviceKey = open_key(registry, RegistryRoot::local_machine, devicePath, kKeyRead);
    if (!deviceKey.ok()) return;
    each_subkey(deviceKey.value, [&](const std::u16string& adapter) {
      if (!digits_only(adapter)) return;
      if (auto candidate = adapter_at(registry, devicePath + u"\\" + adapter)) found.push_back(std::move(*candidate));
    });
  });
  return found;
}

// An adapter found in both places under the same name keeps its registry candidate, and with it
// any ProviderName read there.
std::vector<GpuInfo> list_display_adapters() {
  auto found = video_tree_adapters(Registry{});
  for (auto& adapter : pci_display_adapters()) found.push_back(std::move(adapter));
  return finish_adapters(found);
}

}  // namespace orvane
