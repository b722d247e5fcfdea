#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "health/hardware_status.h"
#include "platform/display_adapters.h"
#include "platform/registry.h"

namespace orvane {

// The text of a raw HardwareInformation.AdapterString value: UTF-16LE units up to the first
// zero, trimmed; nullopt when that leaves nothing.
std::optional<std::string> adapter_string_text(std::span<const std::uint8_t> raw);

// "NVIDIA", "AMD", "Intel", "Microsoft" or "Unknown", from the adapter's name.
std::string infer_vendor(std::string_view name);

// Adapters in the order found: blank names dropped, names equal but for ASCII case kept
// once (the first), vendors settled, then sorted by name in byte order.
std::vector<GpuInfo> finish_adapters(const std::vector<AdapterCandidate>& found);

// Adapters of the registry's Video tree (HKLM\SYSTEM\CurrentControlSet\Control\Video), in
// enumeration order: name from the adapter string, else the driver description.
std::vector<AdapterCandidate> video_tree_adapters(const Registry& registry);

// The Video tree's adapters and those on the PCI device tree, finished.
std::vector<GpuInfo> list_display_adapters();

}  // namespace orvane
