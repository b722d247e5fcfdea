#include "health/display_adapters.h"

#include <algorithm>
#include <set>

#include "health/text_trim.h"
#include "shell/utf.h"

namespace orvane {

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
    if (is_blank(candidate.name) || !seen.insert(ascii_lower(candidate.name)).second) continue;
    const bool hasProvider = candidate.provider && !is_blank(*candidate.provider);
    adapters.push_back({candidate.name,
                        hasProvider ? std::string(trim_space(*candidate.provider)) : infer_vendor(candidate.name),
                        std::nullopt});
  }
  std::stable_sort(adapters.begin(), adapters.end(),
                   [](const GpuInfo& a, const GpuInfo& b) { return a.name < b.name; });
  return adapters;
}

std::vector<GpuInfo> list_display_adapters() { return finish_adapters(pci_display_adapters()); }

}  // namespace orvane
